// The toolkit, offscreen world and shown window of drawing benchmarks.
#include "bench/benchwindow.h"

#include <QCoreApplication>

#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "render/offscreen.h"
#include "shell/globals.h"

namespace {

void starttoolkit(const char* program) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(program), nullptr};
  startgui(argc, argv, true);
}

}  // namespace

void startbenchworld(const char* program, SInt16 width, SInt16 height) {
  starttoolkit(program);
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, height, width};
  NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
  SetPort(world);
}

WindowRef openbenchwindow(const char* program, SInt16 width, SInt16 height) {
  starttoolkit(program);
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
