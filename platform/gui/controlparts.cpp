// Scroll-bar parts, tracking and drawing through the application's style.
#include "platform/gui/controlparts.h"

#include <QApplication>
#include <algorithm>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/core/clock.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/controls/themetracking.h"
#include "platform/gui/draw/imagepixmap.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"

namespace {

QStyle* style() { return QApplication::style(); }

// Theme controls other than scroll bars have parts of their own.
bool themeparts(ControlRef c) { return c->kind != WidgetKind::none && c->kind != WidgetKind::scrollbar; }

QStyleOptionSlider optionof(ControlRef c) {
  Rect b{};
  GetControlBounds(c, &b);
  QStyleOptionSlider o;
  o.rect = QRect(0, 0, b.right - b.left, b.bottom - b.top);
  o.orientation = b.bottom - b.top > b.right - b.left ? Qt::Vertical : Qt::Horizontal;
  o.minimum = GetControl32BitMinimum(c);
  o.maximum = GetControl32BitMaximum(c);
  o.sliderPosition = o.sliderValue = GetControl32BitValue(c);
  o.pageStep = std::max<SInt32>(GetControlViewSize(c), 1);
  o.singleStep = 1;
  o.subControls = QStyle::SC_All;
  o.state = QStyle::State_None;
  if (IsControlActive(c)) o.state |= QStyle::State_Enabled | QStyle::State_Active;
  if (o.orientation == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
  return o;
}

SInt16 partof(QStyle::SubControl sub) {
  switch (sub) {
    case QStyle::SC_ScrollBarSubLine: return kControlUpButtonPart;
    case QStyle::SC_ScrollBarAddLine: return kControlDownButtonPart;
    case QStyle::SC_ScrollBarSubPage: return kControlPageUpPart;
    case QStyle::SC_ScrollBarAddPage: return kControlPageDownPart;
    case QStyle::SC_ScrollBarSlider: return kControlIndicatorPart;
    default: return kControlNoPart;
  }
}

// The value the thumb shows when dragged by (dv, dh) from where it was pressed.
SInt32 draggedvalue(ControlRef c, SInt32 startvalue, SInt16 moved) {
  const QStyleOptionSlider o = optionof(c);
  const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove);
  const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider);
  const bool vertical = o.orientation == Qt::Vertical;
  const int span = vertical ? groove.height() - thumb.height() : groove.width() - thumb.width();
  const int startpos = QStyle::sliderPositionFromValue(o.minimum, o.maximum, startvalue, span);
  return QStyle::sliderValueFromPosition(o.minimum, o.maximum, std::clamp(startpos + moved, 0, std::max(span, 0)),
                                         span);
}

constexpr UInt32 kRepeatDelayTicks = 30;  // 500 ms, the toolkit's scroll bars' first repeat
constexpr UInt32 kRepeatTicks = 3;        // 50 ms between the repeats after it

}  // namespace

ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param, Boolean visible, SInt16 value,
                      SInt16 minimum, SInt16 maximum, SInt16 procID, SInt32) {
  if (procID != kControlScrollBarLiveProc) return nullptr;
  ControlRef c = nullptr;
  if (CreateScrollBarControl(window, bounds, value, minimum, maximum, 0, true, nullptr, &c) != noErr) return nullptr;
  if (!visible) HideControl(c);
  return c;
}

SInt16 TestControl(ControlRef control, Point pt) {
  if (IsCustomControl(control)) return SInt16(SendControlMessage(control, kControlMsgTest, PackedPoint(pt)));
  if (!IsValidControlHandle(control) || !IsControlActive(control)) return kControlNoPart;
  if (themeparts(control)) return ThemeControlPart(control, pt);
  Rect b{};
  GetControlBounds(control, &b);
  if (pt.v < b.top || pt.v >= b.bottom || pt.h < b.left || pt.h >= b.right) return kControlNoPart;
  const QStyleOptionSlider o = optionof(control);
  return partof(style()->hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(pt.h - b.left, pt.v - b.top)));
}

SInt16 FindControl(Point pt, WindowRef window, ControlRef* control) {
  if (control) *control = nullptr;
  const std::vector<ControlRef> owned = WindowControls(window);
  for (auto c = owned.rbegin(); c != owned.rend(); ++c) {
    if (!IsControlVisible(*c) || ((*c)->kind != WidgetKind::none && (*c)->kind != WidgetKind::scrollbar)) continue;
    if ((*c)->kind == WidgetKind::none && (*c)->bar == nullptr) continue;  // the root
    if (const SInt16 part = TestControl(*c, pt); part != kControlNoPart) {
      if (control) *control = *c;
      return part;
    }
  }
  return kControlNoPart;
}

SInt16 TrackControl(ControlRef control, Point start, ControlActionUPP action) {
  if (IsCustomControl(control) && (SendControlMessage(control, kControlMsgGetFeatures, 0) & kControlHandlesTracking)) {
    ControlTrackingRec tracking{start, 0, action};
    return SInt16(SendControlMessage(control, kControlMsgHandleTracking, reinterpret_cast<std::intptr_t>(&tracking)));
  }
  if (IsValidControlHandle(control) && themeparts(control)) return TrackThemeControl(control, start, action);
  const SInt16 part = TestControl(control, start);
  if (part == kControlNoPart) return kControlNoPart;
  Rect b{};
  GetControlBounds(control, &b);
  const bool vertical = b.bottom - b.top > b.right - b.left;
  const SInt32 startvalue = GetControl32BitValue(control);
  Point at = start;
  auto step = [&] {
    if (part == kControlIndicatorPart) {
      const SInt16 moved = SInt16(vertical ? at.v - start.v : at.h - start.h);
      SetControl32BitValue(control, draggedvalue(control, startvalue, moved));
      if (action) action(control, part);
    } else if (TestControl(control, at) == part && action) {
      action(control, part);
    }
  };
  step();
  // Held on an arrow or a page area, the bar steps again only after a delay and then at a rate,
  // as the toolkit's own bars do: a click steps once, however late the program reads its release.
  UInt32 next = TickCount() + kRepeatDelayTicks;
  while (IsValidControlHandle(control) && TrackMouse(&at)) {
    GlobalToLocal(&at);
    if (part != kControlIndicatorPart) {
      const UInt32 now = TickCount();
      if (SInt32(now - next) < 0) {
        WaitMouseChange(next);
        continue;
      }
      next = now + kRepeatTicks;
    }
    step();
  }
  if (!IsValidControlHandle(control)) return kControlNoPart;
  GlobalToLocal(&at);  // where the button went up
  return part == kControlIndicatorPart || TestControl(control, at) == part ? part : SInt16(kControlNoPart);
}

void DrawControlInCurrentPort(ControlRef control) {
  if (IsCustomControl(control)) return Draw1Control(control);
  if (!IsValidControlHandle(control)) return;
  Rect b{};
  GetControlBounds(control, &b);
  if (b.right <= b.left || b.bottom <= b.top) return;
  const QStyleOptionSlider o = optionof(control);
  QImage image(o.rect.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &painter);
  }
  plotimage(image, b.left, b.top);
}
