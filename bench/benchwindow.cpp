// The shown window of drawing benchmarks.
#include "bench/benchwindow.h"

#include <QCoreApplication>

#include "platform/gui/application.h"
#include "render/offscreen.h"
#include "shell/globals.h"

WindowRef openbenchwindow(const char* program, SInt16 width, SInt16 height) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(program), nullptr};
  startgui(argc, argv, true);
  mainglobals = globalrecord{};
  mainglobals.openfield = mainglobals.paintindex = mainglobals.selectedgraphic = mainglobals.drawspotindex = -1;
  const Rect offscreen{0, 0, height, width};
  SetOffScreenBounds(&offscreen);
  CreateOffScreen(32);
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{40, 0, SInt16(40 + height), width};
  WindowRef window = nullptr;
  CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window);
  ShowWindow(window);
  QCoreApplication::processEvents();
  return window;
}
