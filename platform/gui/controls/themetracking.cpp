// Parts of theme controls and the tracking of a press in them: buttons show their part
// highlighted while the mouse stays in them and toggle on release when they toggle themselves;
// little arrows press their upper or lower half; a slider's value follows the mouse.
#include "platform/gui/controls/themetracking.h"

#include <algorithm>

#include "platform/gui/controlparts.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/region.h"
#include "platform/gui/events.h"

namespace {


// Kinds whose highlight follows the mouse while they are pressed.
bool highlights(WidgetKind k) {
  switch (k) {
    case WidgetKind::push:
    case WidgetKind::checkbox:
    case WidgetKind::radio:
    case WidgetKind::bevel:
    case WidgetKind::round:
    case WidgetKind::disclosure:
    case WidgetKind::triangle:
    case WidgetKind::checkgroupbox:
    case WidgetKind::popuparrow:
    case WidgetKind::imagewell:
    case WidgetKind::littlearrows:
      return true;
    default:
      return false;
  }
}

// What a self-toggling control's value becomes on a release inside it.
void toggle(ControlRef c) {
  if (!c->autotoggle) return;
  switch (c->kind) {
    case WidgetKind::radio:
      SetControl32BitValue(c, 1);
      return;
    case WidgetKind::checkbox:
    case WidgetKind::checkgroupbox:
    case WidgetKind::disclosure:
    case WidgetKind::triangle:
      SetControl32BitValue(c, GetControl32BitValue(c) == 1 ? 0 : 1);
      return;
    default:
      return;
  }
}

// The value a slider shows with the mouse at the point, along its length.
SInt32 slidervalue(ControlRef c, Point pt) {
  const Rect& b = c->bounds;
  const bool vertical = b.bottom - b.top > b.right - b.left;
  const int span = std::max(1, vertical ? b.bottom - b.top - 1 : b.right - b.left - 1);
  const int at = std::clamp(vertical ? b.bottom - 1 - pt.v : pt.h - b.left, 0, span);
  return c->minimum + SInt32((SInt64(c->maximum - c->minimum) * at + span / 2) / span);
}

}  // namespace

SInt16 ThemeControlPart(ControlRef control, Point pt) {
  if (!IsValidControlHandle(control) || !control->active || control->hilite == kControlInactivePart)
    return kControlNoPart;
  const Rect& b = control->bounds;
  if (!PtInRect(pt, &b)) return kControlNoPart;
  switch (control->kind) {
    case WidgetKind::checkbox:
    case WidgetKind::radio:
    case WidgetKind::checkgroupbox:
    case WidgetKind::triangle:
      return kControlCheckBoxPart;
    case WidgetKind::popup:
    case WidgetKind::popupgroupbox:
      return kControlMenuPart;
    case WidgetKind::littlearrows:
      return pt.v < (b.top + b.bottom) / 2 ? SInt16(kControlUpButtonPart) : SInt16(kControlDownButtonPart);
    case WidgetKind::slider:
      return kControlIndicatorPart;
    default:
      return kControlButtonPart;
  }
}

SInt16 TrackThemeControl(ControlRef control, Point start, ControlActionUPP action) {
  const SInt16 part = ThemeControlPart(control, start);
  if (part == kControlNoPart) return kControlNoPart;
  const bool slider = control->kind == WidgetKind::slider;
  const bool lit = highlights(control->kind);
  Point at = start;
  SInt16 now = part;
  auto step = [&] {
    if (slider) {
      SetControl32BitValue(control, slidervalue(control, at));
    } else {
      now = ThemeControlPart(control, at) == part ? part : SInt16(kControlNoPart);
      if (lit && GetControlHilite(control) != now) HiliteControl(control, now);
    }
    if (action) action(control, now);
  };
  step();
  bool polled = false;
  while (IsValidControlHandle(control) && StillDown()) {
    polled = true;
    GetMouse(&at);
    step();
  }
  if (!IsValidControlHandle(control)) return kControlNoPart;
  // The mouse may have left between the last step and the release.
  if (!slider && polled) {
    GetMouse(&at);
    now = ThemeControlPart(control, at) == part ? part : SInt16(kControlNoPart);
  }
  if (lit) HiliteControl(control, kControlNoPart);
  if (now == kControlNoPart) return kControlNoPart;
  toggle(control);
  return part;
}
