// Control settings in the spot: the theme fields, their accessors and the magic user properties.
#include "render/controlsettings.h"

#include "commands/define.h"
#include "platform/core/bigendian.h"
#include "platform/core/pstring.h"
#include "properties/userproperties.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"

#include <array>
#include <string_view>

namespace {

constexpr SInt16 kBevel = 205, kDataBrowser = 229;

UInt8* fill(spot* s) { return s->fillpattern.data(); }
const UInt8* fill(const spot* s) { return s->fillpattern.data(); }

// The style number alone does not decide: isversion4spot must also accept the spot before its
// pattern bytes are taken as settings.
bool themed(const spot* s) { return isversion4spot(s) != 0; }
bool themedof(const spot* s, SInt16 style) { return themed(s) && s->type == style; }

// Read, change and write back of the packed word. Bits outside the mask survive, and an oversized
// code is cut to its own field instead of spilling into a neighbour.
void setinfobits(spot* s, UInt16 mask, UInt16 bits) {
  setcontrolinfo(s, UInt16((getcontrolinfo(s) & ~mask) | (bits & mask)));
}

// Names compare without regard to case, accents counting.
bool samename(std::string_view a, ConstStr255Param b) {
  Str255 pa;
  SetPascal(pa, a);
  return EqualString(pa, b, false, true);
}

// Magic names by style; group boxes have two.
struct magic {
  SInt16 style;
  std::array<std::string_view, 2> names;
};
// The styles listed here must agree with the bit mask in readhasmagicuprops.
constexpr std::array<magic, 8> kMagic{{
    {203, {"radioData", ""}},
    {205, {"popupData", ""}},
    {206, {"popupData", ""}},
    {210, {"tabData", ""}},
    {220, {"popupData", "checkbox"}},
    {221, {"popupData", "checkbox"}},
    {229, {"columnData", ""}},
    {230, {"segmentData", ""}},
}};

// Gives null for anything but a spot descriptor with a list and an index inside it. The result
// points into the list's block, so don't keep it across calls that may move or resize that handle.
const spot* descriptorspot(const objread* d) {
  if (!d || d->kind != refspot || !d->spotlist) return nullptr;
  if (d->spotindex < 0 || d->spotindex >= countof<spot>(d->spotlist)) return nullptr;
  return &recordsof<spot>(d->spotlist)[d->spotindex];
}

}  // namespace

// None of these plain accessors checks the style. On a classic button they would read or overwrite
// its patterns, so the caller must know what the spot is.
SInt16 getcontrolvalue(const spot* s) { return getbe16s(fill(s)); }
SInt16 getcontrolmin(const spot* s) { return getbe16s(fill(s) + 2); }
SInt16 getcontrolmax(const spot* s) { return getbe16s(fill(s) + 4); }
SInt16 getviewsize(const spot* s) { return getbe16s(fill(s) + 6); }
UInt8 gettickcount(const spot* s) { return s->penpattern[1]; }
UInt16 getcontrolinfo(const spot* s) { return getbe16(s->penpattern.data() + 2); }
void setcontrolvalue(spot* s, SInt16 value) { putbe16(fill(s), UInt16(value)); }
void setcontrolmin(spot* s, SInt16 minimum) { putbe16(fill(s) + 2, UInt16(minimum)); }
void setcontrolmax(spot* s, SInt16 maximum) { putbe16(fill(s) + 4, UInt16(maximum)); }
void setviewsize(spot* s, SInt16 viewsize) { putbe16(fill(s) + 6, UInt16(viewsize)); }
void settickcount(spot* s, UInt8 ticks) { s->penpattern[1] = ticks; }
void setcontrolinfo(spot* s, UInt16 info) { putbe16(s->penpattern.data() + 2, info); }

SInt16 getBevelStyle(const spot* s) { return themedof(s, kBevel) ? SInt16(getcontrolinfo(s) >> 12) : 0; }

// Answers 1 for a theme button of another style too, though nothing is stored then.
short setBevelStyle(spot* s, SInt16 code) {
  if (!themedof(s, kBevel)) return themed(s) ? 1 : 0;
  setinfobits(s, 0xF000, UInt16(code << 12));
  return 1;
}

SInt16 getBevelBtnBehavior(const spot* s) {
  if (!themedof(s, kBevel)) return 0;
  const UInt16 code = (getcontrolinfo(s) >> 4) & 3;
  // Codes 1, 2 and 3 become 0x100, 0x200 and 0x400 by the shift; 0 has to be singled out because
  // it would give 0x80.
  return code == 0 ? 0 : SInt16(0x80 << code);
}

short setBevelBtnBehavior(spot* s, SInt16 behavior) {
  if (!themedof(s, kBevel)) return themed(s) ? 1 : 0;
  Str255 name;
  SetPascal(name, "popupData");
  UInt16 code = UInt16(behavior);
  switch (behavior) {
    case 0x100:
    case 0x200:
    case 0:
      code = behavior == 0 ? 0 : behavior == 0x100 ? 1 : 2;
      if (s->userprops) propkillifempty(s->userprops, name);
      break;
    case 0x400: {
      code = 3;
      Handle list = s->userprops;
      SInt16 index = 0;
      // Works on a copy of the handle, which the spot takes over only when the definition returned
      // 0; an existing property keeps its content.
      if (!findprop(list, &index, name) && lowdefineprop(&list, name) == 0) s->userprops = list;
      break;
    }
    default:
      break;
  }
  // The mask below also covers the offset bit 0x40, so it is carried over here. With offset
  // contents on, behaviour 0x400 gives 3 | 4 = 7, stored as 0x70.
  if (getBevelButtonOffsetContent(s)) code |= 4;
  setinfobits(s, 0xF0, UInt16(code << 4));
  setcontrolvalue(s, 0);
  return 1;
}

short getBevelButtonOffsetContent(const spot* s) { return themedof(s, kBevel) && (getcontrolinfo(s) & 0x40) ? 1 : 0; }

short setBevelButtonOffsetContent(spot* s, Boolean on) {
  if (!themedof(s, kBevel)) return 0;
  setinfobits(s, 0x40, on ? 0x40 : 0);
  setcontrolvalue(s, 0);
  return 1;
}

// Orientation and content type share the low four bits, so in a style having both, setting one
// replaces the other.
SInt16 getOrientation(const spot* s) { return hasorientation(s) ? SInt16(getcontrolinfo(s) & 0xF) : 0; }
short setOrientation(spot* s, SInt16 code) {
  if (!hasorientation(s)) return 0;
  setinfobits(s, 0xF, UInt16(code));
  return 1;
}

SInt16 getContentType(const spot* s) { return hascontentype(s) ? SInt16(getcontrolinfo(s) & 0xF) : 0; }
short setContentType(spot* s, SInt16 code) {
  if (!hascontentype(s)) return 0;
  setinfobits(s, 0xF, UInt16(code));
  return 1;
}

SInt16 getTabOrArrowOrBtnSize(const spot* s) {
  const bool progress = s->type == 214 || s->type == 215;
  if (!hasize(s)) return 0;
  const SInt16 code = SInt16((getcontrolinfo(s) >> 8) & 3);
  // Progress styles read codes 1 and 3 as 0, even though the setter stores them unchanged.
  return progress ? (code == 2 ? 2 : 0) : code;
}

short setTabOrArrowOrBtnSize(spot* s, SInt16 code) {
  if (!hasize(s)) return 0;
  // Clears all of bits 8-11 although the code fills just two: 5 is cut to 1 and stored as 0x100.
  setinfobits(s, 0xF00, UInt16((code & 3) << 8));
  return 1;
}

short setDataBrowserBehavior(spot* s, OSType view) {
  if (!themedof(s, kDataBrowser)) return themed(s) ? 1 : 0;
  setinfobits(s, 0xF00, view == fourcc("clmv") ? 0x100 : 0);
  return 1;
}

short isColumnView(const spot* s) { return themedof(s, kDataBrowser) && (getcontrolinfo(s) & 0xF00) ? 1 : 0; }

short typeisversion4(SInt16 style) {
  const int bit = style - 201;
  // One bit per style, counted from 201: 205 tests bit 4, which is set, and 202 tests bit 1, which
  // is clear. The range test comes first because a negative or too large shift is undefined.
  return bit >= 0 && bit <= 29 && ((0x236fff7dU >> bit) & 1) ? 1 : 0;
}

short readhasmagicuprops(const objread* descriptor) {
  const spot* s = descriptorspot(descriptor);
  if (!s) return 0;
  const int bit = s->type - 203;
  // Bit 0 stands for style 203; the set bits are exactly the styles of kMagic, so a style added
  // there needs its bit here.
  return bit >= 0 && bit <= 27 && ((0xC06008DU >> bit) & 1) ? 1 : 0;
}

short ismagicuprop(const objread* descriptor, ConstStr255Param name) {
  const spot* s = descriptorspot(descriptor);
  if (!s || !name) return 0;
  for (const magic& m : kMagic)
    if (m.style == s->type)
      for (std::string_view n : m.names)
        if (!n.empty() && samename(n, name)) return 1;
  return 0;
}

// Takes a 0-based index. Unlike the test by name, it answers 0 for styles 220 and 221 and compares
// just the first name of the style.
short ismagicupropidx(const objread* descriptor, SInt16 index) {
  const spot* s = descriptorspot(descriptor);
  if (!s || s->type < 203 || s->type > 230 || s->type == 220 || s->type == 221 || !s->userprops) return 0;
  if (index < 0 || index >= countof<uprop>(s->userprops)) return 0;
  const Handle name = recordsof<uprop>(s->userprops)[index].name;
  if (!name) return 0;
  Str255 entry;
  // The stored name has no length byte; the handle's size is its length, so it is turned into a
  // Pascal string for the comparison.
  SetPascal(entry, std::string_view(*name, size_t(GetHandleSize(name))));
  for (const magic& m : kMagic)
    if (m.style == s->type) return samename(m.names[0], entry) ? 1 : 0;
  return 0;
}
