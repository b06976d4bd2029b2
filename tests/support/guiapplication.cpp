// The GUI application that tests of fonts and drawing need, made once on Qt's offscreen platform.
#include "tests/support/guiapplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/application.h"

bool StartGuiApplication() {
  static int argc = 1;
  static char name[] = "kestravox_tests";
  static char* argv[] = {name, nullptr};
  static const bool started = [] {
    const bool ok = startgui(argc, argv, true);
    // Ends the application before the run's static objects go, which it still uses.
    if (ok) std::atexit(stopgui);
    return ok;
  }();
  return started;
}

void EnsureGuiApplication() { ASSERT_TRUE(StartGuiApplication()); }
