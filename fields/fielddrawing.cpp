// Field drawing over the text engine: temporary records, the bar and ruler drawn as controls, the
// text-block picture comments.
#include "fields/fielddrawing.h"

#include <algorithm>

#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "fields/rulercontrol.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windoworder.h"
#include "render/cardgeometry.h"
#include "render/renderers/recordtext.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/shellroutes.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"
#include "values/objectpredicates.h"

namespace {

// Makes text records for fields and paints a field's scroll bar and ruler as real controls at draw
// time. The record makers hand back a record or null. The two control painters take such a record,
// work out the rectangle from the spot, clip to it, draw in the current port and put the old clip
// back. The scroll bar stays with its record as a property and is parked at this off-screen
// rectangle between draws, while the ruler control is made and disposed within one call.
constexpr Rect kOutOfSight{-32016, -32016, -32000, -32000};

bool picturerecorded() { return textcomments(); }

WindowRef currentwindow() { return mainglobals.current.window; }

// Clips to the rectangle, cut to the window's interior unless the card goes into another port.
void cliptobar(Rect r) {
  if (!picturerecorded()) {
    Rect interior{};
    getinterior(&interior);
    SectRect(&r, &interior, &r);
  }
  ClipRect(&r);
}

}  // namespace

TXHandle westupidtext(const LongRect* dest, const LongRect* view, Handle packedtext, Handle* uprops, short nowrap,
                      short canscroll, short readonly, short monostyle) {
  TXHandle rec = nullptr;
  // Redraw is inhibited from creation, so it is already in force when the text is unpacked into
  // the record below.
  if (TXNew(dest, view, FeatureBit(featureInhibitRedraw), &rec) != noErr || rec == nullptr) return nullptr;
  TXFeatureFlag(featureOutlineHilite, 0, rec);
  TXFeatureFlag(featureIntelligentCutPaste, 1, rec);
  TXFeatureFlag(featureUseTempMem, 1, rec);
  // The hook is optional. It runs before weunpacktext, so the nowrap, canscroll, readonly and
  // monostyle settings are in place when the text arrives.
  if (shellhooks.weconfigure) shellhooks.weconfigure(rec, nowrap, canscroll, 0, readonly, monostyle);
  if (canscroll) TXInstallScrollCallbackHook(rec);
  weunpacktext(packedtext, uprops, rec);
  return rec;
}

TXHandle weoldstupidtext(const LongRect* dest, const LongRect* view, Handle packedtext, Handle* uprops, short nowrap,
                         short canscroll) {
  return westupidtext(dest, view, packedtext, uprops, nowrap, canscroll, 0, 0);
}

TXHandle westupidertext(const LongRect* dest, const LongRect* view, spot* s, SInt16, SInt16, short readonly,
                        short monostyle) {
  // The old value is kept and put back instead of 0, so a caller that already holds the lock still
  // holds it afterwards.
  const SInt16 locked = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  TXHandle rec = createwerec(s, dest, view);
  mainglobals.lockmessages = locked;
  if (rec == nullptr) return nullptr;
  if (readonly) TXFeatureFlag(featureReadOnly, 1, rec);
  if (monostyle) TXFeatureFlag(featureMonoStyled, 1, rec);
  // The record goes into the spot passed in, where loadfield finds it and reuses it. A caller
  // working on a copy of the spot must write it back, or the list never sees the record.
  if (s->type != stylelistfield && s->type != stylelistfield2) s->liverecord = rec;
  return rec;
}

TXHandle weoldstupidertext(const LongRect* dest, const LongRect* view, spot* s) {
  return westupidertext(dest, view, s, 0, 0, 0, 0);
}

// Sets the bar's range from the record's text height, then paints it once. For a view 200 high
// with wide margins of 4 and 1, 195 is visible; text 500 high gives a maximum of 305, and a stored
// scroll of 400 is shown as 305.
void wefakecontrol(spot* s, TXHandle rec) {
  if (rec == nullptr || (s->type != styletextfield2 && s->type != stylelistfield2)) return;
  LongRect dest{}, view{};
  ldestview(s, &dest, &view);
  SInt16 margins[4] = {};
  fldmargins(s, margins);
  Rect bar{};
  controlrect(s, &bar);
  LongRect textrect = (*rec)->destRect;
  const SInt32 height = textrect.bottom - textrect.top;
  const SInt32 visible = view.bottom - view.top - margins[0] - margins[2];
  // The record and the stored scroll change together, so the value read below agrees with where
  // the text sits. A height equal to the visible part counts as fitting and gives a maximum of 0.
  if (height <= visible) {
    textrect.top = view.top + margins[0];
    textrect.bottom = textrect.top + height;
    TXSetDestRect(&textrect, rec);
    setfieldscroll(s, 0);
  }
  const SInt32 maximum = std::max(height - visible, 0);
  const SInt32 value = std::clamp(getfieldscroll(s), 0, maximum);
  GrafPtr port = nullptr;
  GetPort(&port);
  // The bar made by an earlier draw is found on the record; a new one is made only when there is
  // none.
  ControlRef c = fieldscrollbar(rec);
  if (c == nullptr) {
    c = NewControl(currentwindow(), &bar, reinterpret_cast<ConstStr255Param>(""), false, 0, 0, 0,
                   kControlScrollBarLiveProc, 0);
    if (c == nullptr) return;
    TXSetProperty(fourcc("JOVR"), fourcc("scrl"), sizeof c, &c, rec);
  }
  // NewControl takes 16-bit range values, so the control starts with zeros and the 32-bit setters
  // supply the range. Text can be taller than 32767.
  SetControl32BitMinimum(c, 0);
  SetControl32BitMaximum(c, maximum);
  SetControl32BitValue(c, value);
  SetControlViewSize(c, visible);
  // Goes back to the port that was current before the control was made and set, so the clip and
  // the drawing below land in the caller's port.
  SetPort(port);
  RgnHandle saved = NewRgn();
  GetClip(saved);
  cliptobar(bar);
  const bool active = currentwindow() != nullptr && IsWindowHilited(currentwindow());
  HiliteControl(c, active ? SInt16(kControlNoPart) : SInt16(kControlInactivePart));
  SetControlBounds(c, &bar);
  SetControlVisibility(c, true, false);
  DrawControlInCurrentPort(c);
  // The control still belongs to the window after this call, so it is moved away and hidden; left
  // in place, it could be drawn or hit as a live control.
  SetControlBounds(c, &kOutOfSight);
  SetControlVisibility(c, false, false);
  SetClip(saved);
  DisposeRgn(saved);
}

OSStatus CreateRulerControl(WindowRef window, const Rect* bounds, const rulerfieldoptions* data, ControlRef* out) {
  const OSStatus err = CreateCustomControl(window, bounds, RulerControlDefProc, out);
  // The options are sent only once the control exists. A null pointer makes the control without
  // them, and the result reports the creation alone.
  if (err == noErr && data != nullptr) SetControlData(*out, kControlEntireControl, fourcc("RUod"), sizeof *data, data);
  return err;
}

void wefakerulercontrol(spot* s, TXHandle rec) {
  if (rec == nullptr || !usestexttwo(s) || !fieldhasruler(s)) return;
  Rect strip{};
  rulercontrolrect(s, &strip);
  const rulerfieldoptions data = rulercreationfor(s, rec);
  ControlRef ruler = nullptr;
  if (CreateRulerControl(currentwindow(), &strip, &data, &ruler) != noErr || ruler == nullptr) return;
  // Indents and tabs are brought up to date before the one drawing this control gets, as it is
  // disposed straight after.
  UpdateRulerIndents(GetRulerDataRec(ruler));
  UpdateRulerTabs(GetRulerDataRec(ruler));
  RgnHandle saved = NewRgn();
  GetClip(saved);
  cliptobar(strip);
  SetControlVisibility(ruler, true, false);
  DrawControlInCurrentPort(ruler);
  DisposeControl(ruler);
  SetClip(saved);
  DisposeRgn(saved);
}

void weopentextcom(TXHandle rec) {
  if (!picturerecorded()) return;
  PicComment(130, 0, nullptr);
  OSType alignment = 0;
  if (texthooks.TXGetOneAttribute) texthooks.TXGetOneAttribute(0, fourcc("pjst"), &alignment, sizeof alignment, rec);
  // When the hook is not set, alignment stays 0 and falls through to 1, as does a value other than
  // the two tested.
  const UInt8 justification = alignment == fourcc("cent") ? 2 : alignment == fourcc("rght") ? 3 : 1;
  // The block is cleared, so only bytes 0 and 4 need setting: centred text gives 2 0 0 0 1 0.
  Handle data = NewHandleClear(6);
  if (data == nullptr) return;
  auto* bytes = reinterpret_cast<UInt8*>(*data);
  bytes[0] = justification;
  bytes[4] = 1;
  PicComment(150, 6, data);
  DisposeHandle(data);
}
