// Field settings on text records and field scroll values.
#include "shell/fieldflags.h"

#include <algorithm>

#include "fields/fieldgeometry.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/themedrawing.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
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

SInt16 getbit(TXRec** rec, UInt32 bit) { return rec != nullptr && ((*rec)->refCon & bit) != 0 ? 1 : 0; }

}  // namespace

SInt16 GetScrollBarFlag(TXRec** rec) { return getbit(rec, refconscrollbar); }
SInt16 GetDontWrapFlag(TXRec** rec) { return getbit(rec, refconnowrap); }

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
  if (rec == nullptr) return;
  SInt16 margins[4] = {};
  fldmargins(s, margins);
  TXSetProperty(fourcc("JOVR"), fourcc("marg"), sizeof(margins), margins, rec);
}

OSErr GetFieldMargins(TXRec** rec, SInt16 margins[4]) {
  if (rec == nullptr) return noErr;
  return TXGetProperty(fourcc("JOVR"), fourcc("marg"), 4 * sizeof(SInt16), nullptr, margins, rec);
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

void wesetscroll(spot* s, SInt32 value) {
  if (s->spotclass != classfield || !textfield(s)) return;
  auto rec = static_cast<TXRec**>(s->liverecord);
  if (rec == nullptr || rec == reinterpret_cast<TXRec**>(-1)) return;
  LongRect dest{}, view{};
  TXGetDestRect(&dest, rec);
  TXGetViewRect(&view, rec);
  SInt16 margins[4] = {};
  fldmargins(s, margins);
  const SInt32 textheight = dest.bottom - dest.top;
  const SInt32 viewheight = view.bottom - view.top - margins[0] - margins[2];
  const SInt32 most = std::max(textheight - viewheight, 0);
  const SInt32 target = std::min(value, most);
  const SInt32 present = view.top - (dest.top - margins[0]);
  if (present != target) TXScroll(0, present - target, rec);
}

void myDrawThemeEditTextFrame(const Rect* frame, SInt16 state, const spot* s) {
  Rect inner = *frame;
  InsetRect(&inner, 1, 1);
  const bool scrollinglist = s->type == stylelistfield2;
  if (scrollinglist) inner.right = SInt16(inner.right - mainglobals.scrollbarwidth);
  RgnHandle saved = NewRgn(), band = NewRgn(), cut = NewRgn();
  GetClip(saved);
  RectRgn(cut, &inner);
  DiffRgn(saved, cut, band);
  if (scrollinglist) {
    Rect bar{};
    controlrect(s, &bar);
    if (!EmptyRect(&bar)) {
      bar.right = SInt16(bar.right - 1);
      RectRgn(cut, &bar);
      DiffRgn(band, cut, band);
    }
  }
  SetClip(band);
  if (listfield(s))
    DrawThemeListBoxFrame(frame, state);
  else
    DrawThemeEditTextFrame(frame, state);
  SetClip(saved);
  for (RgnHandle r : {saved, band, cut}) DisposeRgn(r);
}
