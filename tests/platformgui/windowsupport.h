// Test helpers for windows: a window made for one test and gone after it, its native window for
// simulated input, and the picture its widget shows.
#pragma once

#include "platform/gui/windows.h"

#include <QImage>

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
// Paints r of the window's port in a solid colour (the port is made current).
void PaintPortRect(WindowRef window, const Rect& r, const RGBColor& color);
// The pixel at content point (h, v) of an RGB32 image, as 0xRRGGBB.
UInt32 PixelAt(const QImage& image, int h, int v);
