// The GUI application that tests of fonts and drawing need, made once on Qt's offscreen platform.
#include "tests/support/guiapplication.h"

#include <cstdlib>

#include "platform/gui/application.h"

bool StartGuiApplication() {
  static int argc = 1;
  static char name[] = "kestravox_tests";
  static char* argv[] = {name, nullptr};
  // Plain flags, not a guarded static: a program that loads the GUI layer on demand makes the
  // application when the layer comes in, which may be during the startgui call below.
  static bool tried = false;
  static bool started = false;
  if (!tried) {
    tried = true;
    started = startgui(argc, argv, true);
    // Ends the application before the run's static objects go, which it still uses.
    if (started) std::atexit(stopgui);
  }
  return started;
}
