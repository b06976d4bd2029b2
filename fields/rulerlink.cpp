// The open field's live ruler: made for one press in its strip, tracked and disposed of again;
// and the ruler's following of its text record (bounds, indents, the text's left edge).
#include "fields/rulercontrol.h"

#include "fields/fielddrawing.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/rulerdraw.h"
#include "platform/core/draw/region.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Keeps at most one live ruler for the open field, made for a single press or help request and
// disposed of straight after. rulerup makes it and leaves globruler null when it can't, so callers
// test that pointer before they go on, and rulerdown must follow each use. The other functions
// keep a ruler in step with its text record: they reread the indents and tabs, move the bounds and
// redraw only when something differs.
constexpr SInt16 kMinimumTextWidth = 72;

ControlRef globruler = nullptr;

}  // namespace

rulerfieldoptions rulercreationfor(const spot* s, TXHandle rec) {
  const UInt8 units = s->display[displayrulerunits];
  rulerfieldoptions o{};
  o.mask = rulersettext | rulersetminwidth | rulersetleftmargin | rulersetunits | rulersettabinset;
  o.rec = rec;
  o.mintextwidth = kMinimumTextWidth;
  // The spot stores the unit one higher than the ruler's number, so that 0 can mean not set: 3
  // gives unit 2, and 0 gives inches.
  o.units = units != 0 ? SInt16(units - 1) : SInt16(rulerinches);
  return o;
}

void rulerup(Handle spots) {
  const spot* s = openfieldspot(spots);
  const TXHandle rec = mainglobals.openfieldrec;
  if (globruler != nullptr || s == nullptr || rec == nullptr || !fieldhasruler(s)) return;
  Rect strip{};
  rulercontrolrect(s, &strip);
  const rulerfieldoptions options = rulercreationfor(s, rec);
  const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow);
  GrafPtr port = nullptr;
  GetPort(&port);
  // The pen is hidden so that making the control draws nothing, and the port is put back in case
  // the creation changed it.
  HidePen();
  ControlRef ruler = nullptr;
  const OSStatus err = CreateRulerControl(window, &strip, &options, &ruler);
  SetPort(port);
  ShowPen();
  if (err != noErr || ruler == nullptr) return;
  RulerDataRec* r = GetRulerDataRec(ruler);
  UpdateRulerIndents(r);
  UpdateRulerTabs(r);
  // Shown without drawing. TrackRuler refuses an invisible control, so a press would do nothing
  // without this.
  SetControlVisibility(ruler, true, false);
  HiliteControl(ruler, window != nullptr && IsWindowHilited(window) ? SInt16(kControlNoPart)
                                                                    : SInt16(kControlInactivePart));
  globruler = ruler;
}

void rulerdown() {
  if (globruler == nullptr) return;
  RgnHandle clip = NewRgn();
  GetClip(clip);
  Rect bounds{};
  GetControlBounds(globruler, &bounds);
  const Rect none{0, 0, 0, 0};
  // With an empty clip, neither moving the control nor disposing of it can draw in the current
  // port.
  ClipRect(&none);
  SetControlBounds(globruler, &none);
  const WindowRef window = GetControlOwner(globruler);
  DisposeControl(globruler);
  globruler = nullptr;
  // The strip was not changed on screen, so its old bounds are taken out of the window's update
  // area. That is why they were read before the control was emptied.
  if (window != nullptr) ValidWindowRect(window, &bounds);
  SetClip(clip);
  DisposeRgn(clip);
}

short runrulercontrol(Handle spots, Point pt) {
  rulerup(spots);
  short changed = 0;
  Rect bounds{};
  if (globruler != nullptr && PtInRect(pt, GetControlBounds(globruler, &bounds))) {
    mainglobals.trackedcontrol = globruler;
    changed = TrackControl(globruler, pt, nullptr) != kControlNoPart ? 1 : 0;
    mainglobals.trackedcontrol = nullptr;
  }
  rulerdown();
  return changed;
}

bool rulerhelpat(Handle spots, Point global, rulerhelpcontent* content) {
  // A ruler that is already live belongs to a press being tracked; going on would dispose of it at
  // the end of this call.
  if (globruler != nullptr) return false;
  rulerup(spots);
  if (globruler == nullptr) return false;
  Boolean provided = false;
  const OSStatus err = RulerIndicatorHelpContentProc(globruler, global, &provided, content);
  rulerdown();
  return err == noErr && provided;
}

// Gives the bounds the ruler should have. The left edge follows the text as it scrolls sideways:
// text at 40 with a margin of 4 and the port at 0 gives 40 - 4 - 72 = -36.
Rect* CheckRulerBounds(ControlRef control, Rect* out) {
  const RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr || r->rec == nullptr) return nullptr;
  Rect p{};
  GetPortBounds(GetWindowPort(GetControlOwner(control)), &p);
  LongRect d{};
  TXGetDestRect(&d, r->rec);
  *out = Rect{p.top, SInt16(d.left + p.left - (r->leftmargin >> 16) - kMinimumTextWidth), SInt16(p.top + kRulerHeight),
              SInt16(p.right + kRulerHeight)};
  return out;
}

void RulerUpdater(ControlRef control) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return;
  bool changed = UpdateRulerIndents(r);
  // The |= evaluates its right side even when the indents changed, so the tabs are always brought
  // up to date.
  changed |= UpdateRulerTabs(r);
  Rect wanted{}, bounds{};
  GetControlBounds(control, &bounds);
  if (CheckRulerBounds(control, &wanted) != nullptr && !EqualRect(&wanted, &bounds)) {
    SetControlBounds(control, &wanted);
    // The offscreen image follows the new bounds and must be renewed before the ruler is drawn.
    UpdateOffscreenRuler(r, control);
    DrawRuler(control);
  } else if (changed) {
    DrawRuler(control);
  }
}

void RulerPositionChecker(ControlRef control) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr || r->rec == nullptr) return;
  LongRect dest{};
  TXGetDestRect(&dest, r->rec);
  // The last left edge is remembered so that calls without sideways scrolling cost no redraw.
  if (dest.left == r->textleft) return;
  r->textleft = dest.left;
  DrawRuler(control);
}
