// The alert sound through the window system.
#include "platform/gui/beep.h"

#include <QApplication>
#include <QGuiApplication>

void SysBeep(short /*duration*/) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
      QGuiApplication::platformName() == QLatin1String("minimal"))
    return;
  QApplication::beep();
}
