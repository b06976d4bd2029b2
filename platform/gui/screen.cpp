// The main screen's bounds, from Qt's primary screen.
#include "platform/gui/screen.h"

#include <QGuiApplication>
#include <QScreen>

// Turns the primary screen's geometry into top, left, bottom, right edges, asking Qt only under a
// QGuiApplication; without one, or without a screen, the answer is 768 high by 1024 wide.
Rect GetMainScreenBounds() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (screen == nullptr) return Rect{0, 0, 768, 1024};
  const QRect g = screen->geometry();
  return Rect{SInt16(g.top()), SInt16(g.left()), SInt16(g.top() + g.height()), SInt16(g.left() + g.width())};
}
