// The main of every test program: a headless environment of its own inside the build tree, then
// GoogleTest. Set here rather than by CTest so that a test program run by hand behaves the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gui/application.h"

#if defined(__SANITIZE_ADDRESS__)
// The font database of Qt and fontconfig keeps its caches until exit: not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6\n"; }
#endif

int main(int argc, char** argv) {
  const std::string home = KV_TEST_HOME_DIR;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KV_TEST_HOME", home.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("KV_RESOURCES_DIR", KV_TEST_RESOURCES_DIR, 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // As the program does before it exits: the toolkit ends before the run's static objects go.
  stopgui();
  return result;
}
