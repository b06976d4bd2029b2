// The text under the mouse for the mouseChar, mouseText, mouseObject and mouseChunk functions:
// the object of a browse window under the mouse, and the character or word of its text there.
#include <cctype>
#include <string>

#include "fields/fieldgeometry.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/hittest.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objread.h"
#include "store/objectrecords.h"
#include "store/reftexts.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "tools/clickchunk.h"
#include "tools/textclick.h"
#include "tools/tooldispatch.h"
#include "values/fred.h"
#include "values/twobyte.h"

namespace {

enum : short { modechar = 0, modetext = 1, modeobject = 2, modechunk = 3 };
constexpr short kNoMemory = 37;
constexpr size_t kTextLimit = 255;

short empty(fred* value) { return charstonewfred(nullptr, 0, value); }

// The area of the object that holds its text.
Rect textarea(const spot& s) {
  // The frame of this type is drawn inside its rectangle, so a shown frame takes the pen's width
  // and height off each side; other types get their text area from destview.
  if (s.type == styletext) {
    Rect r = s.rect;
    if (s.flags & spotflagshowframe) InsetRect(&r, s.penwidth, s.penheight);
    return r;
  }
  Rect dest{}, view{};
  destview(&s, &dest, &view);
  return view;
}

// The grouped run, the word, or the lone white-space character at the offset (empty for the
// text of a white-space character).
void rangeat(TXHandle rec, SInt32 offset, short mode, SInt32* start, SInt32* end) {
  const SInt32 length = TXGetTextLength(rec);
  const char* text = *TXGetText(rec);
  // The cast matters: isspace is undefined for negative values, which bytes above 127 would be
  // where char is signed.
  const auto space = [&](SInt32 i) { return std::isspace(static_cast<unsigned char>(text[i])) != 0; };
  *start = offset;
  *end = offset + 1;
  // Grouping is tested before white space, so a grouped run is taken whole even across spaces.
  // Both loops stop at the text's ends, and neighbouring groups with nothing ungrouped between
  // them count as one run.
  if (groupedat(offset, rec)) {
    while (*end < length && groupedat(*end, rec)) ++*end;
    while (*start > 0 && groupedat(*start - 1, rec)) --*start;
  } else if (space(offset)) {
    // Only mouseText gets an empty range here; mouseChunk keeps the one character, so a space at
    // offset 4 is still "char 5 to 5".
    if (mode == modetext) *end = offset;
  } else {
    while (*end < length && !space(*end)) ++*end;
    while (*start > 0 && !space(*start - 1)) --*start;
  }
}

// Turns the point into a text offset, then answers with the character, the run's text or a chunk
// expression. The mode tests go from the simplest answer to the fullest, so only mouseChunk
// reaches the end.
short textvalue(TXHandle rec, Point local, short mode, Handle reference, fred* value) {
  const LongPoint at{local.v, local.h};
  SInt8 edge = 0;
  const SInt32 offset = TXGetOffset(&at, &edge, rec);
  const SInt32 length = TXGetTextLength(rec);
  // An offset equal to the length lies after the last character; this also catches an empty text,
  // where 0 >= 0 holds, before any byte is read.
  if (offset < 0 || offset >= length) return empty(value);
  const char* text = *TXGetText(rec);
  if (mode == modechar) return charstonewfred(text + offset, 1, value);
  SInt32 start = 0, end = 0;
  rangeat(rec, offset, mode, &start, &end);
  // The cap counts from the start of the run, not from the mouse: a run of 300 characters gives
  // its first 255.
  if (mode == modetext) return charstonewfred(text + start, std::min<SInt32>(end - start, kTextLimit), value);
  long first = start, last = end;
  adjustclickchunk(&first, &last, TXGetText(rec));
  // Offsets count from 0 with an exclusive end, while chunks count from 1 with an inclusive end,
  // so only the start gets 1 added: 4 to 9 becomes "char 5 to 9 of ". The adjustment has to come
  // first, as it works on the offsets.
  std::string chunk = "char " + std::to_string(first + 1) + " to " + std::to_string(last) + " of ";
  // The length is taken from the handle, so the reference needs no terminating zero.
  chunk.append(*reference, size_t(GetHandleSize(reference)));
  return charstonewfred(chunk.data(), long(chunk.size()), value);
}

}  // namespace

short mousechunk(short mode, fred* value) {
  if (mode < modechar || mode > modechunk) return empty(value);
  Point where{};
  GetGlobalMouse(&where);
  WindowRef window = nullptr;
  wind entry{};
  // The mouse must be in the content of a window that getwind finds and that has the browse tool;
  // anything else is an empty answer, not an error.
  if (FindWindow(where, &window) != inContent || window == nullptr || !getwind(window, &entry) ||
      entry.tool != toolbrowse)
    return empty(value);
  // GlobalToLocal converts for the current port, so the window's port is made current for that
  // call alone and the caller's port is put back at once.
  GrafPtr port = CurrentPort();
  SetPort(GetWindowPort(window));
  Point local = where;
  GlobalToLocal(&local);
  SetPort(port);
  Handle spots = nullptr;
  SInt16 index = clickedobject(entry, local, &spots);
  // The open field takes precedence over whatever the hit test found, provided it is open in this
  // very window and contains the point. List and index are replaced together, since an index means
  // nothing in another list.
  const bool open = mainglobals.openfield >= 0 && mainglobals.openfieldwindow == window &&
                    ptinspot(mainglobals.openfieldspots, mainglobals.openfield, local);
  if (open) {
    spots = mainglobals.openfieldspots;
    index = mainglobals.openfield;
  }
  if (index < 0) return empty(value);
  // A copy, so the calls below that allocate memory cannot move the record from under s.
  const spot s = recordsof<spot>(spots)[index];
  Handle reference = NewHandle(0);
  // From here on the outcome is held in result instead of being returned, so that every path
  // reaches the DisposeHandle at the end.
  if (reference == nullptr) return kNoMemory;
  objread d{};
  d.kind = refspot;
  d.location = entry;
  d.spotindex = index;
  d.spotlist = spots;
  // The list tells which holder the object belongs to: the background if it is the entry's
  // background list, otherwise the card.
  d.holderstoreid = spots == entry.backspots ? entry.backstoreid : entry.cardstoreid;
  buildspotid(&d, stylelong, reference);
  short result = 0;
  const Rect area = textarea(s);
  // mouseObject needs no text, so it is answered before the type test and works for every kind of
  // object. The other modes give empty for objects without text and for a point outside the text
  // area, such as on the frame.
  if (mode == modeobject) {
    result = charstonewfred(*reference, long(GetHandleSize(reference)), value);
  } else if ((s.type != styletext && s.type != styletextfield && s.type != styletextfield2) || !PtInRect(local, &area)) {
    result = empty(value);
  } else {
    const clicktext text(spots, index);
    result = text.get() ? textvalue(text.get(), local, mode, reference, value) : empty(value);
  }
  DisposeHandle(reference);
  return result;
}
