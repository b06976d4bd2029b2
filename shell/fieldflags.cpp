// Field settings on text records and field scroll values.
#include "shell/fieldflags.h"

#include <algorithm>

#include "fields/fieldservices.h"
#include "store/objectrecords.h"
#include "textengine/txinfo.h"
#include "textengine/txtypes.h"

namespace {

constexpr SInt32 kMaxListScroll = 32000;

bool textfield(const spot* s) { return s->type == styletextfield || s->type == styletextfield2; }
bool listfield(const spot* s) { return s->type == stylelistfield || s->type == stylelistfield2; }

void setbit(TXRec** rec, UInt32 bit, SInt16 on) {
  if (on != 0)
    (*rec)->refCon |= bit;
  else
    (*rec)->refCon &= ~bit;
}

}  // namespace

void SetScrollBarFlag(TXRec** rec, SInt16 on) {
  if (rec != nullptr) setbit(rec, refconscrollbar, on);
}

void SetDontWrapFlag(TXRec** rec, SInt16 on) {
  if (rec != nullptr) setbit(rec, refconnowrap, on);
}

void SetAllowObjectsFlag(TXRec** rec, SInt16 on) {
  if (rec == nullptr) return;
  setbit(rec, refconallowobjects, on);
  const SInt32 type = on != 0 ? 2 : 1;
  TXSetProperty(fourcc("JOVR"), fourcc("ftyp"), sizeof(type), &type, rec);
}

void SetFieldMargins(const spot* s, TXRec** rec) {
  if (rec == nullptr || fieldhooks.fldmargins == nullptr) return;
  SInt16 margins[4] = {};
  fieldhooks.fldmargins(s, margins);
  TXSetProperty(fourcc("JOVR"), fourcc("marg"), sizeof(margins), margins, rec);
}

SInt32 getfieldscroll(const spot* s) {
  if (s->spotclass != classfield) return 0;
  if (textfield(s)) return SInt32((UInt32(UInt16(s->textsize)) << 16) | UInt16(s->word74));
  if (listfield(s)) return s->word74;
  return 0;
}

void setfieldscroll(spot* s, SInt32 value) {
  if (s->spotclass != classfield) return;
  if (textfield(s)) {
    const UInt32 v = UInt32(std::max<SInt32>(value, 0));
    s->textsize = SInt16(v >> 16);
    s->word74 = SInt16(v & 0xFFFF);
  } else if (listfield(s)) {
    s->word74 = SInt16(std::clamp<SInt32>(value, 0, kMaxListScroll));
  }
}
