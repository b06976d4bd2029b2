// Test helpers for windows: a window made for one test and gone after it, its native window for
// simulated input, and the picture its widget shows.
#pragma once

#include "platform/gui/windows.h"

#include <QImage>
#include <QPoint>

#include <vector>

class QWindow;

// A window of the given class and definition id with its content at bounds (global).
class TestWindow {
 public:
  explicit TestWindow(const Rect& bounds, bool shown = true, WindowClass windowClass = kDocumentWindowClass,
                      SInt16 procID = kWindowDocumentProc, WindowAttributes attributes = kWindowCloseBoxAttribute);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  WindowRef ref() const { return window_; }
  operator WindowRef() const { return window_; }
  QWindow* handle() const;
  // What the window shows now (its widget grabbed), as RGB32.
  QImage grabbed() const;

 private:
  WindowRef window_ = nullptr;
};

// The GUI application for window tests (EnsureGuiApplication).
void EnsureWindowApplication();
// Drops every queued event, so a test sees only its own.
void DrainEvents();
// A drag made while the program was busy: pressed at the first point (the window's own
// coordinates), moved with the button held through the others, released at the last, with the
// keys held throughout; all of it waits before the program reads any.
void QueueDrag(QWindow* window, const std::vector<QPoint>& way, Qt::KeyboardModifiers keys = {});
// Paints r of the window's port in a solid colour (the port is made current).
void PaintPortRect(WindowRef window, const Rect& r, const RGBColor& color);
// The pixel at content point (h, v) of an RGB32 image, as 0xRRGGBB.
UInt32 PixelAt(const QImage& image, int h, int v);
