// Test helpers for windows: a window made for one test and gone after it.
#include "windowsupport.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"
#include "tests/support/guiapplication.h"

#include <QCoreApplication>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Makes, paints and reads windows for tests and feeds them simulated input. A TestWindow owns its
// window from construction to destruction, while painting goes to the window's port and grabbed()
// reads what the widget shows, so a test can tell the two apart.
void EnsureWindowApplication() { EnsureGuiApplication(); }

TestWindow::TestWindow(const Rect& bounds, bool shown, WindowClass windowClass, SInt16 procID,
                       WindowAttributes attributes) {
  EnsureWindowApplication();
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = procID;
  EXPECT_EQ(CreateCustomWindow(&def, windowClass, attributes, &bounds, &window_), noErr);
  if (shown && window_) {
    ShowWindow(window_);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_->widget));
  }
}

TestWindow::~TestWindow() {
  DisposeWindow(window_);
  // Runs pending deferred deletions now, since no event loop may turn before the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWindow* TestWindow::handle() const { return window_->widget->windowHandle(); }

QImage TestWindow::grabbed() const { return window_->widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

void DrainEvents() {
  EventRecord e;
  // Update events are masked out because they recur until the window is updated, which would keep
  // this loop going.
  while (GetNextEvent(everyEvent & ~updateMask, &e)) {
  }
}

void QueueDrag(QWindow* window, const std::vector<QPoint>& way, Qt::KeyboardModifiers keys) {
  QTest::mousePress(window, Qt::LeftButton, keys, way.front());
  // Starts at 1 because the press used the first point; way must not be empty.
  for (std::size_t i = 1; i < way.size(); ++i) QTest::mouseMove(window, way[i]);
  QTest::mouseRelease(window, Qt::LeftButton, keys, way.back());
}

void PaintPortRect(WindowRef window, const Rect& r, const RGBColor& color) {
  SetPort(GetWindowPort(window));
  RGBForeColor(&color);
  PaintRect(&r);
}

// Drops the alpha byte: 0xFFFF0000 becomes 0xFF0000.
UInt32 PixelAt(const QImage& image, int h, int v) { return image.pixel(h, v) & 0xFFFFFF; }
