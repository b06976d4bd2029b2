// The toolkit, offscreen world and shown window of drawing benchmarks.
#include "bench/benchwindow.h"

#include <QCoreApplication>

#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "render/offscreen.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// Starts the toolkit for both kinds of drawing benchmark, then leaves either an offscreen world as
// the current port or a shown window over reset globals. The spot list builder stands apart and
// needs neither.
void starttoolkit(const char* program) {
  // Static, so the arguments outlive this call; the name stays that of the first caller.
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
  // The reset leaves these at 0, which is a valid list index, so -1 marks them as unset.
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
  // Lets Qt handle the events that showing the window queued, so they don't fall into the caller's
  // timing.
  QCoreApplication::processEvents();
  return window;
}

Handle benchrectangles(int count, int columns, SInt16 width, SInt16 height, SInt16 steph, SInt16 stepv) {
  Handle spots = NewHandleClear(Size(count) * Size(sizeof(spot)));
  for (int i = 0; i < count; ++i) {
    spot& s = recordsof<spot>(spots)[i];
    s.type = stylerectangle;
    s.flags = spotflagvisible;
    s.id = UInt32(i + 1);
    // With 40 columns and steps of 25 and 28, i = 41 gives top 38 and left 35. Columns must not be
    // 0, and the edges must fit an SInt16.
    const SInt16 top = SInt16((i / columns) * stepv + 10), left = SInt16((i % columns) * steph + 10);
    s.rect = Rect{top, left, SInt16(top + height), SInt16(left + width)};
    s.display[displayshowpen] = 1;
    s.penwidth = s.penheight = 1;
  }
  return spots;
}
