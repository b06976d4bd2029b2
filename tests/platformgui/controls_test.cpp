// Controls: the root control and scroll bars with 32-bit values, shown as live widgets.
#include "platform/gui/controls.h"

#include "windowsupport.h"

#include <QCursor>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/gui/controlparts.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QScrollBar* barOf(WindowRef w) { return w->widget->findChild<QScrollBar*>(); }

TEST(Controls, RootControlOnceAWindow) {
  TestWindow w(Rect{50, 100, 150, 300});
  ControlRef root = nullptr, again = nullptr;
  EXPECT_EQ(GetRootControl(w, &root), errNoRootControl);
  ASSERT_EQ(CreateRootControl(w, &root), noErr);
  EXPECT_EQ(CreateRootControl(w, &again), errRootAlreadyExists);
  ASSERT_EQ(GetRootControl(w, &again), noErr);
  EXPECT_EQ(again, root);
  EXPECT_EQ(GetControlOwner(root), w.ref());
}

TEST(Controls, ScrollBarValuesRangeAndPlace) {
  TestWindow w(Rect{50, 100, 150, 300});
  const Rect vertical{-1, 185, 86, 201};
  ControlRef bar = nullptr;
  ASSERT_EQ(CreateScrollBarControl(w, &vertical, 5, 0, 100000, 80, true, nullptr, &bar), noErr);
  QScrollBar* widget = barOf(w);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->orientation(), Qt::Vertical);
  EXPECT_EQ(widget->geometry(), QRect(185, -1, 16, 87));
  EXPECT_EQ(widget->maximum(), 100000);

  SetControl32BitValue(bar, 70000);
  EXPECT_EQ(GetControl32BitValue(bar), 70000);
  SetControl32BitValue(bar, 200000);  // clamped to the range
  EXPECT_EQ(GetControl32BitValue(bar), 100000);
  SetControl32BitMaximum(bar, 50);
  EXPECT_EQ(GetControl32BitValue(bar), 50);
  SetControl32BitMinimum(bar, 10);
  EXPECT_EQ(GetControl32BitMinimum(bar), 10);
  SetControlViewSize(bar, 40);
  EXPECT_EQ(GetControlViewSize(bar), 40);
  EXPECT_EQ(widget->pageStep(), 40);
  widget->setValue(20);  // the user's dragging moves the value
  EXPECT_EQ(GetControl32BitValue(bar), 20);

  HideControl(bar);
  EXPECT_FALSE(IsControlVisible(bar));
  EXPECT_FALSE(widget->isVisible());
  ShowControl(bar);
  EXPECT_TRUE(widget->isVisible());
  DeactivateControl(bar);
  EXPECT_FALSE(IsControlActive(bar));
  EXPECT_FALSE(widget->isEnabled());
  MoveControl(bar, -1, 85);
  SizeControl(bar, 187, 16);
  Rect r;
  GetControlBounds(bar, &r);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.bottom, 101);
  EXPECT_EQ(widget->orientation(), Qt::Horizontal);

  DisposeControl(bar);
  EXPECT_FALSE(IsValidControlHandle(bar));
  EXPECT_EQ(GetControl32BitValue(bar), 0);
  SetControl32BitValue(bar, 3);  // a stale control is no control
  EXPECT_EQ(barOf(w), nullptr);
}

// A click on the bar's down arrow steps it once, however long the program takes to read the
// release; held, it steps again after the delay.
TEST(Controls, ArrowClickStepsOnceAndRepeatsOnlyWhenHeld) {
  TestWindow w(Rect{50, 100, 150, 300});
  const Rect vertical{-1, 185, 86, 201};
  ControlRef bar = nullptr;
  ASSERT_EQ(CreateScrollBarControl(w, &vertical, 5, 0, 100, 10, true, nullptr, &bar), noErr);
  const Point arrow{80, 193};
  ASSERT_EQ(TestControl(bar, arrow), kControlDownButtonPart);
  SetPort(GetWindowPort(w));
  QCursor::setPos(100 + arrow.h, 50 + arrow.v);  // a display's pointer does not follow simulated presses
  static int steps;
  const auto heldFor = [&](int milliseconds) {
    steps = 0;
    QTest::mousePress(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(arrow.h, arrow.v));
    EventRecord press;
    EXPECT_TRUE(GetNextEvent(mDownMask, &press));  // the press being handled
    QTimer::singleShot(milliseconds, [&] {
      QTest::mouseRelease(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(arrow.h, arrow.v));
    });
    TrackControl(bar, arrow, [](ControlRef, SInt16) { ++steps; });
    FlushEvents(everyEvent, 0);
    return steps;
  };
  EXPECT_EQ(heldFor(200), 1);
  EXPECT_GT(heldFor(900), 1);
}

// A thumb dragged while the program was busy: the press, the moves and the release all wait when
// the bar tracks it, and the bar follows the way the mouse went to where it went up.
TEST(Controls, AThumbDragReadLateFollowsTheQueuedMoves) {
  TestWindow w(Rect{50, 100, 150, 300});
  const Rect vertical{-1, 185, 86, 201};
  ControlRef bar = nullptr;
  ASSERT_EQ(CreateScrollBarControl(w, &vertical, 0, 0, 100, 10, true, nullptr, &bar), noErr);
  SInt16 v = 0;
  while (v < 86 && TestControl(bar, Point{v, 193}) != kControlIndicatorPart) ++v;
  ASSERT_LT(v, 86);
  SetPort(GetWindowPort(w));
  DrainEvents();
  QueueDrag(w.handle(), {QPoint(193, v), QPoint(193, v + 10), QPoint(193, v + 30)});
  EventRecord press;
  ASSERT_TRUE(GetNextEvent(mDownMask, &press));
  static std::vector<SInt32> values;
  values.clear();
  EXPECT_EQ(TrackControl(bar, Point{v, 193}, [](ControlRef c, SInt16) { values.push_back(GetControl32BitValue(c)); }),
            kControlIndicatorPart);
  ASSERT_EQ(values.size(), 3u);  // the press and each move
  EXPECT_EQ(values[0], 0);
  EXPECT_GT(values[1], 0);
  EXPECT_GT(values[2], values[1]);
  EXPECT_EQ(GetControl32BitValue(bar), values[2]);
  DrainEvents();
}

}  // namespace
