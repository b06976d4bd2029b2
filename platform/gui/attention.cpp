// Asking the desktop to draw the user's attention to the program.
#include "platform/gui/attention.h"

#include <QApplication>
#include <QWidget>

void RequestUserAttention(UInt32 ticks) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) {
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
      if (candidate->isVisible()) {
        window = candidate;
        break;
      }
    }
  }
  if (window == nullptr) return;
  const UInt64 milliseconds = UInt64(ticks) * 1000 / 60;
  QApplication::alert(window, int(milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : milliseconds));
}
