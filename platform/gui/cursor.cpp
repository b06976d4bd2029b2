// The application's cursor, as one override cursor over all of its windows.
#include "platform/gui/cursor.h"

#include <QCursor>
#include <QGuiApplication>

void InitCursor() {
  if (QGuiApplication::instance() == nullptr) return;
  if (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
  else QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}
