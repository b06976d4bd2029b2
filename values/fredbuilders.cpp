// New text values built from codes, points, rectangles, quadrilaterals, polygons, bytes, tokens
// and the speech phrase list.
#include "values/fredbuilders.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "media/mediaroutes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/objectrecords.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/numberformat.h"
#include "values/strings.h"

namespace {

// Appends a number text to a comma-joined list in a length-prefixed string, cut at 255 bytes.
void addnumber(StringPtr list, ConstStr255Param digits) {
  if (list[0] > 0) appendstring(reinterpret_cast<ConstStr255Param>("\x01,"), list);
  appendstring(digits, list);
}

void addlong(StringPtr list, long n) {
  Str255 digits;
  NumToString(n, digits);
  addnumber(list, digits);
}

void adddouble(StringPtr list, double x) {
  Str255 digits;
  doubletostring(x, digits);
  addnumber(list, digits);
}

// A new temporary holding the text in a handle, whatever its length; on a shortage the empty text.
short handtextfred(const std::string& text, fred* f) {
  newfred(f, kFredTemp, kFredInline, 0);
  return adopttexthand(guardedptrtohand(text.data(), Size(text.size())), f);
}

SInt16 readword(const char* p) {
  SInt16 w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

short restypetonewfred(OSType code, fred* f) {
  const unsigned char text[5] = {4, UInt8(code >> 24), UInt8(code >> 16), UInt8(code >> 8), UInt8(code)};
  return stringtonewfred(text, f);
}

short loctonewfred(long a, long b, fred* f) {
  Str255 list = {0};
  addlong(list, a);
  addlong(list, b);
  return stringtonewfred(list, f);
}

short doubloctonewfred(double x, double y, fred* f) {
  Str255 list = {0};
  adddouble(list, x);
  adddouble(list, y);
  return stringtonewfred(list, f);
}

short rectonewfred(const Rect* r, fred* f) {
  Str255 list = {0};
  for (const long n : {long(r->left), long(r->top), long(r->right), long(r->bottom)}) addlong(list, n);
  return stringtonewfred(list, f);
}

short quadtonewfred(const Point* points, fred* f) {
  Str255 list = {0};
  for (int i = 0; i < 4; ++i) {
    addlong(list, points[i].h);
    addlong(list, points[i].v);
  }
  return stringtonewfred(list, f);
}

short buildpts(const spot* polygon, fred* f) {
  // The polygon: a 16-bit byte size, the bounding rectangle, then the points (v, h).
  std::string text;
  const Handle data = polygon->data;
  const Size available = data == nullptr ? 0 : GetHandleSize(data);
  if (available >= 10) {
    const Size size = std::min<Size>(UInt16(readword(*data)), available);
    for (Size at = 10; at + 4 <= size; at += 4) {
      if (!text.empty()) text.push_back(',');
      text.append(std::to_string(readword(*data + at + 2))).push_back(',');
      text.append(std::to_string(readword(*data + at)));
    }
  }
  return handtextfred(text, f);
}

short buildints(Handle bytes, fred* f) {
  std::string text;
  const Size size = bytes == nullptr ? 0 : GetHandleSize(bytes);
  for (Size i = 0; i < size; ++i) {
    if (i > 0) text.push_back(',');
    text.append(std::to_string(UInt8((*bytes)[i])));
  }
  return handtextfred(text, f);
}

short phrasestonewfred(fred* f) {
  newfred(f, kFredTemp, kFredInline, 0);
  Handle phrases = nullptr;
  if (mediahooks.buildphrases) mediahooks.buildphrases(&phrases);
  else phrases = NewHandle(0);
  return adopttexthand(phrases, f);
}

short atomtonewfred(const atom* token, const char* scripttext, fred* f) {
  Handle h = nullptr;
  const short err = atomtonewh(token, scripttext, &h);
  return err != 0 ? err : adopttexthand(h, f);
}

short quotetonewfred(const atom* token, const char* scripttext, fred* f) {
  Handle h = nullptr;
  const short err = quotetonewh(token, scripttext, &h);
  return err != 0 ? err : adopttexthand(h, f);
}
