// The main of every test program: the tests' environment (support/testenv, which CTest starts it
// through; a program run by hand starts itself through it), headless, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/application.h"
#include "tests/support/testenvironment.h"

#if defined(__SANITIZE_ADDRESS__)
// The font database of Qt and fontconfig keeps its caches until exit: not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6\n"; }
#endif

int main(int argc, char** argv) {
  EnterTestEnvironment(argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KV_RESOURCES_DIR", KV_TEST_RESOURCES_DIR, 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // As the program does before it exits: the toolkit ends before the run's static objects go.
  stopgui();
  return result;
}
