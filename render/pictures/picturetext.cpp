// The text of picture properties: single values and the pictureInfo lines.
#include "render/pictures/picturetext.h"

#include "platform/core/memory.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "script/tokens.h"
#include "store/altlists.h"
#include "store/objectrecords.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Turns picture settings into text appended to a caller's handle. GetPictureInfo chooses the alt
// list and calls property for one token or for the whole pictureInfo order; property fetches the
// value and passes it to a line routine. Apart from the filters, the lines are written by
// appendline, whose closing return GetPictureInfo takes off again after the last line. A null alt
// list is passed down as it is and stands for an object without picture info.
constexpr std::array<std::string_view, 6> kAspectWords{"clip", "fit", "fill", "reset", "center", "repeat"};
constexpr short kNoMemory = 37;

// Appends key= (when asked), the value text and a return; false when memory ran out.
bool appendline(Handle text, bool withkey, std::string_view key, std::string_view value) {
  // Built whole and appended in one call, so that running out of memory cannot leave a key without
  // its value.
  std::string line;
  if (withkey) line.append(key).push_back('=');
  line.append(value).push_back('\r');
  return PtrAndHand(line.data(), text, Size(line.size())) == noErr;
}

std::string numbers(std::initializer_list<SInt32> values) {
  std::string out;
  for (SInt32 n : values) out += (out.empty() ? "" : ",") + std::to_string(n);
  return out;
}

}  // namespace

void getrectstring(Handle text, bool withkey, std::string_view key, const Rect& r) {
  // The text puts left before top, unlike the fields of Rect, which start with top.
  appendline(text, withkey, key, numbers({r.left, r.top, r.right, r.bottom}));
}

void getquadstring(Handle text, bool withkey, std::string_view key, const Point quad[4]) {
  appendline(text, withkey, key,
             numbers({quad[0].h, quad[0].v, quad[1].h, quad[1].v, quad[2].h, quad[2].v, quad[3].h, quad[3].v}));
}

void getlongstring(Handle text, bool withkey, std::string_view key, SInt32 value) {
  appendline(text, withkey, key, std::to_string(value));
}

void getmagnifystring(Handle alts, Handle text, bool withkey) {
  char value[64];
  // Gives six decimals, so 1.5 reads 1.500000.
  std::snprintf(value, sizeof value, "%f", double(GetMag(alts)));
  appendline(text, withkey, "magnify", value);
}

void getopcolorstring(Handle alts, Handle text, bool withkey) {
  RGBColor c;
  GetOpColor(alts, &c);
  appendline(text, withkey, "opColor", numbers({c.red, c.green, c.blue}));
}

short getaspectstring(Handle alts, Handle text, bool withkey) {
  // The mode number is the index into kAspectWords, so the words must keep the order of the modes.
  // As an unsigned value -1 becomes 65535 and reads "unknown" instead of indexing before the
  // array.
  const UInt16 aspect = UInt16(GetAspectMode(alts));
  return appendline(text, withkey, "aspect", aspect < kAspectWords.size() ? kAspectWords[aspect] : "unknown")
             ? 0
             : kNoMemory;
}

void getpathstring(Handle alts, Handle text, bool withkey) {
  // The same alt holds either a path or the picture data itself; only storage mode 1 marks it as a
  // path, and without this test raw picture data would be printed.
  Handle path = alts && getStorageMode(alts) == 1 ? getaltdata(alts, altpicture) : nullptr;
  appendline(text, withkey, "picturePath",
             path && *path ? std::string_view(*path, std::size_t(GetHandleSize(path))) : "embedded");
}

namespace {

Rect rectof(Handle alts, void (*get)(Handle, Rect*)) {
  Rect r;
  get(alts, &r);
  return r;
}

SInt16 rotationof(Handle alts) {
  PictInfo info;
  return readpictinfo(alts, &info) ? info.rotation : SInt16(0);
}

// One property's line; 37 only when the aspect line could not be had.
short property(Handle alts, Handle text, SInt16 token, bool withkey) {
  switch (token) {
    case tkdontcachebits:
      appendline(text, withkey, "dontCacheBits", GetDontCacheMode(alts) ? "true" : "false");
      return 0;
    case tkdestrect: getrectstring(text, withkey, "destRect", rectof(alts, GetDestRect)); return 0;
    case tkimagerect: getrectstring(text, withkey, "imageRect", rectof(alts, GetImageRect)); return 0;
    case tksourcerect: getrectstring(text, withkey, "sourceRect", rectof(alts, GetSourceRect)); return 0;
    case tkmagnify: getmagnifystring(alts, text, withkey); return 0;
    case tkopcolor: getopcolorstring(alts, text, withkey); return 0;
    // Tells whether there is an alt list, not whether picture data is stored in it.
    case tkpicturedata: appendline(text, withkey, "pictureData", alts ? "true" : "false"); return 0;
    case tkpicturepath: getpathstring(alts, text, withkey); return 0;
    case tkrotation: getlongstring(text, withkey, "rotation", rotationof(alts)); return 0;
    case tkquad: {
      // Starts as zeros, which is what shows for corners that GetQuad leaves unwritten.
      Point q[4] = {};
      GetQuad(alts, q);
      getquadstring(text, withkey, "quad", q);
      return 0;
    }
    case tkfilters: {
      // A Pascal string: the length byte 7 has to match the seven letters after it.
      static const unsigned char key[] = "\007filters";
      getfilterstring(text, withkey, key, GetPictFilterHandle(alts));
      return 0;
    }
    case tkclickthrough:
      appendline(text, withkey, "clickThrough", GetClickThrough(alts) ? "true" : "false");
      return 0;
    case tkclickthroughlevel: getlongstring(text, withkey, "clickThroughLevel", GetClickThroughThreshold(alts)); return 0;
    case tkaspect: return getaspectstring(alts, text, withkey);
    case tkopacity: getlongstring(text, withkey, "opacity", GetOpacity(alts)); return 0;
    default: return 0;
  }
}

}  // namespace

short GetPictureInfo(spot* s, Handle text, SInt16 token) {
  if (!s || !text) return 0;
  const bool pictureholder = s->spotclass == classgraphic || s->type == kImageWellStyle;
  // Other kinds of object are read through a null list even when they have alts of their own.
  Handle alts = pictureholder ? s->alts : nullptr;
  const Size before = GetHandleSize(text);
  short err = 0;
  if (token == tkpictureinfo) {
    // The maximum keeps a 37 from one line while the remaining lines are still appended.
    for (SInt16 t : kPictureInfoOrder) err = std::max(err, property(alts, text, t, true));
  } else {
    err = property(alts, text, token, false);
  }
  // Only the return this call appended goes.
  const Size after = GetHandleSize(text);
  // The size comparison matters for tokens that append nothing: a return the caller's text already
  // ended with then stays.
  if (after > before && (*text)[after - 1] == '\r') SetHandleSize(text, after - 1);
  return err;
}
