// The native-control stand-ins the object properties call: rebuilds are counted, no control is ever
// live, and the control-info codes sit in the bits the controls keep them in.
#include <algorithm>

#include "render/controlpropertyseams.h"
#include "store/objectrecords.h"
#include "tests/support/propertydoubles/propertydoubles.h"
#include "values/objectpredicates.h"

namespace {
UInt16 bits(const spot* s, int shift, UInt16 mask) { return UInt16((spotcontrolinfo(*s) >> shift) & mask); }
void setbits(spot* s, int shift, UInt16 mask, UInt16 value) {
  setspotcontrolinfo(*s, UInt16((spotcontrolinfo(*s) & ~(mask << shift)) | ((value & mask) << shift)));
}
bool bevel(const spot* s) { return isversion4spot(s) && s->type == 205; }
}  // namespace

void lowflush(objread*, SInt16) { ++propertycalls.lowflush; }
void docontrolup(spot*, SInt16) { ++propertycalls.docontrolup; }
SInt16 spotparent(Handle*, SInt16*) { return propertycalls.parentfound; }
Boolean controlWantsIdle(const spot*) { return false; }
void OverrideControlFont(spot*, const ControlFontStyleRec*) {}
void CalculateOurOwnControlRect(ControlRef, Rect* rect, SInt16, SInt16) {
  rect->right = SInt16(std::max<int>(rect->right, rect->left + 24));
}
OSErr GetBevelButtonMenuValue(ControlRef, SInt16*) { return paramErr; }

SInt16 getBevelStyle(const spot* s) { return bevel(s) ? bits(s, 12, 0xF) : 0; }
SInt16 getBevelBtnBehavior(const spot* s) { return bevel(s) ? SInt16(bits(s, 4, 3) == 0 ? 0 : 0x80 << bits(s, 4, 3)) : 0; }
SInt16 getBevelButtonOffsetContent(const spot* s) { return bevel(s) ? bits(s, 6, 1) : 0; }
SInt16 getOrientation(const spot* s) { return hasorientation(s) ? bits(s, 0, 0xF) : 0; }
SInt16 getContentType(const spot* s) { return hascontentype(s) ? bits(s, 0, 0xF) : 0; }
SInt16 getTabOrArrowOrBtnSize(const spot* s) {
  if (!hasize(s)) return 0;
  const SInt16 code = bits(s, 8, 3);
  return s->type == 214 || s->type == 215 ? (code == 2 ? 2 : 0) : code;
}
SInt16 getScrollBarSize(const spot* s) { return hasbarsize(s) ? SInt16(s->display[displaybarsize] & 3) : 0; }
Boolean setBevelStyle(spot* s, SInt16 style) {
  if (bevel(s)) setbits(s, 12, 0xF, UInt16(style));
  return isversion4spot(s);
}
Boolean setBevelBtnBehavior(spot* s, SInt16 behaviour) {
  if (bevel(s)) setbits(s, 4, 3, behaviour == 0x100 ? 1 : behaviour == 0x200 ? 2 : behaviour == 0x400 ? 3 : 0);
  return isversion4spot(s);
}
Boolean setBevelButtonOffsetContent(spot* s, Boolean on) {
  if (bevel(s)) setbits(s, 6, 1, on ? 1 : 0);
  return isversion4spot(s);
}
Boolean setOrientation(spot* s, SInt16 orientation) {
  if (hasorientation(s)) setbits(s, 0, 0xF, UInt16(orientation));
  return hasorientation(s);
}
Boolean setContentType(spot* s, SInt16 type) {
  if (hascontentype(s)) setbits(s, 0, 0xF, UInt16(type));
  return hascontentype(s);
}
Boolean setTabOrArrowOrBtnSize(spot* s, SInt16 size) {
  if (hasize(s)) setbits(s, 8, 3, UInt16(size));
  return hasize(s);
}
Boolean setScrollBarSize(spot* s, SInt16 size) {
  if (hasbarsize(s)) s->display[displaybarsize] = UInt8((s->display[displaybarsize] & 0xF0) | (size & 3));
  return hasbarsize(s);
}
