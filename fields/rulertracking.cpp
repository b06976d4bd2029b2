// Tracking a press on the ruler: the four indicator drags, each following the mouse (the real one
// or the one the click and drag commands simulate) with the guide line and the values window,
// and writing the new indent to the text record's selection.
#include "fields/rulercontrol.h"

#include <algorithm>

#include "fields/rulerdraw.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"
#include "tools/simulatedmouse.h"

namespace {

// Follows a press on the ruler from the hit test to the written indent. TrackRuler finds the
// indicator and stores it in the ruler's data, where the dispatcher and the values window read it.
// One shared loop then serves the four drags, each described by a small table of functions that
// turn the mouse position into indents. While the button is down only the ruler's own copy of the
// indents changes; the text record is written once, after the release, and only if the value
// differs from the start.
Fixed tofixed(SInt32 pixels) { return Fixed(pixels * 65536); }
SInt16 whole(Fixed f) { return SInt16(f >> 16); }

// What one drag routine does with the clamped mouse x.
struct dragkind {
  SInt16 kind;
  bool fromright;  // the guide line measured from the text's right edge
  // The new indents from x; the value the guide line stands at; the first x allowed.
  void (*follow)(RulerDataRec* r, const Rect& c, SInt32 x);
  Fixed (*guide)(const RulerDataRec* r);
  SInt32 (*leftbound)(const RulerDataRec* r, const Rect& c);
};

// Rounds to the unit's grid only when the ruler is set to discrete steps.
Fixed snapped(const RulerDataRec* r, Fixed value) {
  if (r->discrete) MakeIndicatorDragDiscrete(rulerunits(r), &value);
  return value;
}

SInt32 constraintleft(const RulerDataRec*, const Rect& c) { return c.left; }
// The first line may not pass the constraint's left edge.
SInt32 combinedleft(const RulerDataRec* r, const Rect& c) {
  // With a first line indent of -18, the left indent may go no nearer than 18 to the edge, where
  // the first line touches it.
  return r->firstindent < 0 ? c.left + whole(-r->firstindent) : c.left;
}

constexpr dragkind kHanging{
    rulerhanging, false,
    [](RulerDataRec* r, const Rect& c, SInt32 x) {
      const Fixed left = snapped(r, tofixed(x - c.left));
      // The first line stays where it is while the left indent moves under it. Going from 36 to 50
      // turns a first line indent of 18 into 4, and both add up to 54. This must run before
      // leftindent is overwritten, as it needs the old value.
      r->firstindent -= left - r->leftindent;
      r->leftindent = left;
    },
    [](const RulerDataRec* r) { return r->leftindent; }, constraintleft};
// The right indent grows leftward from the constraint's right edge: 404 with the mouse at 384
// gives 20.
constexpr dragkind kRight{
    rulerright, true, [](RulerDataRec* r, const Rect& c, SInt32 x) { r->rightindent = snapped(r, tofixed(c.right - x)); },
    [](const RulerDataRec* r) { return r->rightindent; }, constraintleft};
// The indent is kept relative to the left one and may be negative: 30 from the edge with a left
// indent of 36 gives -6. The guide adds the two again to find the position.
constexpr dragkind kFirst{
    rulerfirst, false,
    [](RulerDataRec* r, const Rect& c, SInt32 x) { r->firstindent = snapped(r, tofixed(x - c.left) - r->leftindent); },
    [](const RulerDataRec* r) { return r->leftindent + r->firstindent; }, constraintleft};
// The first line indent is left alone, and being relative, it moves the first line along with the
// left indent.
constexpr dragkind kCombined{
    rulercombined, false,
    [](RulerDataRec* r, const Rect& c, SInt32 x) { r->leftindent = snapped(r, tofixed(x - c.left)); },
    [](const RulerDataRec* r) { return r->leftindent; }, combinedleft};

// Writes what the drag changed; 0 when nothing was written.
SInt16 write(const dragkind& k, RulerDataRec* r, Fixed startleft, Fixed startright, Fixed startfirst) {
  switch (k.kind) {
    case rulerhanging: {
      // A drag that ends where it began writes nothing, so the text isn't changed by it.
      if (r->leftindent == startleft) return 0;
      const OSType tags[] = {fourcc("lein"), fourcc("fidt")};
      const void* values[] = {&r->leftindent, &r->firstindent};
      const UInt32 sizes[] = {sizeof(Fixed), sizeof(Fixed)};
      // Both indents go in one call because the hanging drag changed both; writing only the left
      // one would shift the first line.
      return TXSetAttributes(-1, -1, 2, tags, values, sizes, r->rec) == noErr ? k.kind : SInt16(0);
    }
    case rulerright:
      if (r->rightindent == startright) return 0;
      TXSetOneAttribute(-1, -1, fourcc("riin"), &r->rightindent, sizeof(Fixed), r->rec);
      return k.kind;
    case rulerfirst:
      if (r->firstindent == startfirst) return 0;
      TXSetOneAttribute(-1, -1, fourcc("fidt"), &r->firstindent, sizeof(Fixed), r->rec);
      return k.kind;
    // This is the combined indicator, for which the left indent alone has changed.
    default:
      if (r->leftindent == startleft) return 0;
      TXSetOneAttribute(-1, -1, fourcc("lein"), &r->leftindent, sizeof(Fixed), r->rec);
      return k.kind;
  }
}

SInt16 drag(const dragkind& k, Point start, RulerDataRec* r, ControlRef control) {
  if (r->rec == nullptr) return 0;
  ValueTipRef tip = nullptr;
  // A drag works without the values window; ShowValuesWindow does nothing when given null.
  if (CreateValuesWindow(control, &tip) != noErr) tip = nullptr;
  ShowValuesWindow(start, control, tip);
  const Fixed startleft = r->leftindent, startright = r->rightindent, startfirst = r->firstindent;
  LongRect view{};
  TXGetViewRect(&view, r->rec);
  // Starts empty, which tells the guide drawing that there is no earlier line to erase.
  Rect guide{0, 0, 0, 0};
  DrawIndicatorGuidingLine(k.guide(r), k.fromright, &guide, r, control);
  Rect c{};
  GetIndicatorDragCostraintRect(k.kind, control, &c);
  Point at = start;
  // The release's own location counts like every other (a click moves the indicator to it).
  for (bool down = true; down;) {
    down = stilldown();
    if (down) getmouse(&at);
    else at = releasepoint();
    const SInt32 lo = k.leftbound(r, c);
    // std::clamp needs its low bound not above its high one. On a narrow ruler the left bound can
    // pass the right: 60 and 50 become 50 and 50, and the indicator stays at 50.
    const SInt32 x = std::clamp<SInt32>(at.h, std::min<SInt32>(lo, c.right), c.right);
    // Outside the visible text the indents keep their last values, and a release there ends the
    // drag with them.
    if (x < view.left || x > view.right) continue;
    k.follow(r, c, x);
    ShowValuesWindow(Point{at.v, SInt16(x)}, control, tip);
    DrawRuler(control);
    DrawIndicatorGuidingLine(k.guide(r), k.fromright, &guide, r, control);
  }
  // The guide is drawn with exclusive or, so drawing it once more removes it. This comes before
  // the write, because a line over text that has since been redrawn would not cancel out.
  if (!EmptyRect(&guide)) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(GetControlOwner(control)));
    DrawDottedLine(&guide);
    SetPort(saved);
  }
  const SInt16 result = write(k, r, startleft, startright, startfirst);
  HideValuesWindow(tip);
  DisposeValueTip(tip);
  return result;
}

}  // namespace

// Rounds to the nearest multiple of the step, and an exact half goes down. With a step of 9, 13
// becomes 9 and 14 becomes 18. The step must not be 0, since it is divided by.
void MakeIndicatorDragDiscrete(SInt16 units, Fixed* value) {
  const Fixed step = tofixed(rulersnapstep(units));
  const Fixed down = step * (*value / step);
  *value = *value - down > step / 2 ? down + step : down;
}

SInt16 DragHangingIndicator(Point start, RulerDataRec* r, ControlRef control) { return drag(kHanging, start, r, control); }
SInt16 DragRightIndicator(Point start, RulerDataRec* r, ControlRef control) { return drag(kRight, start, r, control); }
SInt16 DragFirstIndicator(Point start, RulerDataRec* r, ControlRef control) { return drag(kFirst, start, r, control); }
SInt16 DragCombinationIndicator(Point start, RulerDataRec* r, ControlRef control) {
  return drag(kCombined, start, r, control);
}

SInt16 DragIndicator(Point start, ControlRef control) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return 0;
  // The indicator has to be stored before this call; a kind without a drag returns 0.
  switch (r->dragging) {
    case rulerhanging: return DragHangingIndicator(start, r, control);
    case rulerright: return DragRightIndicator(start, r, control);
    case rulerfirst: return DragFirstIndicator(start, r, control);
    case rulercombined: return DragCombinationIndicator(start, r, control);
    default: return 0;
  }
}

// Returns the kind of the indicator whose indent was written, or 0 when nothing was.
SInt16 TrackRuler(ControlRef control, Point start) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr || !IsControlVisible(control)) return 0;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(GetControlOwner(control)));
  // Set before the ruler is drawn and the values window is filled, since the window picks its
  // value by it.
  r->dragging = GetIndicatorTypePointedTo(start, control);
  DrawRuler(control);
  // Automatic scrolling is off during the drag. The call's answer tells whether it was on, so that
  // only then is it turned on again.
  const bool scrolled = r->rec != nullptr && TXFeatureFlag(featureAutoScroll, 0, r->rec) == 1;
  const SInt16 result = r->dragging != rulernone ? DragIndicator(start, control) : SInt16(0);
  if (scrolled) TXFeatureFlag(featureAutoScroll, 1, r->rec);
  // Cleared before the last drawing, so that the ruler is drawn with no indicator held.
  r->dragging = rulernone;
  DrawRuler(control);
  SetPort(saved);
  return result;
}
