// Parts of theme controls and the tracking of a press in them: buttons show their part
// highlighted while the mouse stays in them and toggle on release when they toggle themselves;
// little arrows press their upper or lower half; a slider's value follows the mouse; controls
// with a menu pop it up; a radio group's press goes to the member under it.
#include "platform/gui/controls/themetracking.h"

#include <algorithm>

#include "platform/gui/controlparts.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"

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

// The 1-based member of a radio group under the point, 0 when the point is on none.
UInt16 memberat(ControlRef group, Point pt) {
  for (size_t i = 0; i < group->children.size(); ++i)
    if (ThemeControlPart(group->children[i], pt) != kControlNoPart) return UInt16(i + 1);
  return 0;
}

// The control's menu pops up with its current item over the control's top-left corner; an item
// of that menu chosen becomes the value (a bevel button's menu value). The menu part, or 0 when
// nothing was chosen. The action hears of the press once, before the menu takes the mouse: its
// handlers must not run inside the menu's own loop, where they could dispose of the menu shown.
SInt16 trackmenu(ControlRef c, ControlActionUPP action) {
  if (action) action(c, kControlMenuPart);
  MenuRef menu = IsValidControlHandle(c) ? c->menu : nullptr;
  if (!IsValidMenu(menu)) return kControlNoPart;
  const bool bevel = c->kind == WidgetKind::bevel;
  const SInt32 current = bevel ? c->menuvalue : c->value;
  Point corner{c->bounds.top, c->bounds.left};
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(c->owner));
  LocalToGlobal(&corner);
  SetPort(saved);
  const SInt32 choice =
      PopUpMenuSelect(menu, corner.v, corner.h, MenuItemIndex(std::clamp<SInt32>(current, 1, 0xFFFF)));
  const SInt16 item = SInt16(choice & 0xFFFF);
  // The menu ran a nested toolkit loop: the control is looked at again.
  if (item <= 0 || SInt16(choice >> 16) != GetMenuID(menu) || !IsValidControlHandle(c)) return kControlNoPart;
  if (bevel) {
    SetBevelButtonMenuValue(c, item);
  } else {
    // The menu may have been refilled since the control was made: its items are the range.
    SetControl32BitMaximum(c, CountMenuItems(menu));
    SetControl32BitValue(c, item);
  }
  return kControlMenuPart;
}

// What a self-toggling control's value becomes on a release inside it; in a radio group the
// member released in becomes the group's choice and the others go off.
void toggle(ControlRef c, UInt16 member) {
  if (c->kind == WidgetKind::radiogroup) {
    SetControl32BitValue(c, member);
    return;
  }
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

// The part under the point; for a radio group, also the member under it (else 0).
SInt16 partat(ControlRef control, Point pt, UInt16* member) {
  *member = 0;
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
    case WidgetKind::radiogroup:
      *member = memberat(control, pt);
      return *member ? SInt16(kControlCheckBoxPart) : SInt16(kControlNoPart);
    case WidgetKind::littlearrows:
      return pt.v < (b.top + b.bottom) / 2 ? SInt16(kControlUpButtonPart) : SInt16(kControlDownButtonPart);
    case WidgetKind::slider:
      return kControlIndicatorPart;
    case WidgetKind::tabs:
    case WidgetKind::segmented:
      return TabbedPartAt(control, pt);
    case WidgetKind::bevel:
      return IsValidMenu(control->menu) ? SInt16(kControlMenuPart) : SInt16(kControlButtonPart);
    default:
      return kControlButtonPart;
  }
}

}  // namespace

SInt16 ThemeControlPart(ControlRef control, Point pt) {
  UInt16 member = 0;
  return partat(control, pt, &member);
}

SInt16 TrackThemeControl(ControlRef control, Point start, ControlActionUPP action) {
  UInt16 member = 0;
  const SInt16 part = partat(control, start, &member);
  if (part == kControlNoPart) return kControlNoPart;
  // Popups, popup group boxes and bevel buttons given a menu track the menu instead of the mouse.
  // A tab's or segment's part is its number, which may be the menu part's.
  const bool tabbed = control->kind == WidgetKind::tabs || control->kind == WidgetKind::segmented;
  if (part == kControlMenuPart && !tabbed) return trackmenu(control, action);
  const bool slider = control->kind == WidgetKind::slider;
  // The control pressed shows the press; the action and the value stay the tracked control's.
  ControlRef pressed = member ? control->children[member - 1] : control;
  const bool lit = highlights(pressed->kind);
  auto alive = [&] { return IsValidControlHandle(control) && IsValidControlHandle(pressed); };
  Point at = start;
  SInt16 now = part;
  auto step = [&] {
    if (slider) {
      SetControl32BitValue(control, slidervalue(control, at));
    } else {
      now = ThemeControlPart(pressed, at) == part ? part : SInt16(kControlNoPart);
      if (lit && GetControlHilite(pressed) != now) HiliteControl(pressed, now);
    }
    if (action) action(control, now);
  };
  step();
  bool polled = false;
  while (alive() && TrackMouse(&at)) {
    polled = true;
    GlobalToLocal(&at);
    step();
  }
  if (!alive()) return kControlNoPart;
  // The mouse may have left between the last step and the release.
  if (!slider && polled) {
    GlobalToLocal(&at);
    now = ThemeControlPart(pressed, at) == part ? part : SInt16(kControlNoPart);
  }
  if (lit) HiliteControl(pressed, kControlNoPart);
  if (now == kControlNoPart) return kControlNoPart;
  toggle(control, member);
  return part;
}
