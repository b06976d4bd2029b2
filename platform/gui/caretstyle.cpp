// The caret time and the selection colour from the platform's style hints and palette.
#include "platform/gui/caretstyle.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

UInt32 GetCaretTime() {
  constexpr UInt32 kDefaultTicks = 30;
  if (!qGuiApp) return kDefaultTicks;
  const int flashMs = QGuiApplication::styleHints()->cursorFlashTime();
  if (flashMs <= 0) return kDefaultTicks;
  // Half a flash period is one blink; 60 ticks a second.
  return UInt32(flashMs / 2 * 60 / 1000);
}

void LMGetHiliteRGB(RGBColor* color) {
  const QColor c = qGuiApp ? QGuiApplication::palette().color(QPalette::Highlight) : QColor(0, 0, 0x80);
  *color = RGBColor{UInt16(c.red() * 257), UInt16(c.green() * 257), UInt16(c.blue() * 257)};
}
