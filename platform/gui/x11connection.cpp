/*
 * Borrows the toolkit's own XCB connection, looked up afresh at each call; callers must not
 * disconnect it.
 */
#include "platform/gui/x11connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

xcb_connection_t* X11Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}
