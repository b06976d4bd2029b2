// The fatal path with the program's routes: before the process ends, the offscreen world is
// released and the global state freed.
#include "platform/core/memory.h"
#include "render/offscreen.h"
#include "shell/enginehooks.h"
#include "shell/globals.h"
#include "store/fatal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs at the exit the fatal path ends in, so it sees what the path left.
void reportleftovers() {
  std::fprintf(stderr, "offscreen %s, settings %s\n", GetOffScreenWorld() == nullptr ? "released" : "kept",
               mainglobals.settings == nullptr ? "freed" : "kept");
}

// A store error with the program's routes, an offscreen world and settings made first.
void failwithworldandsettings() {
  installenginehooks();
  const Rect bounds{0, 0, 64, 64};
  SetOffScreenBounds(&bounds);
  if (!CreateOffScreen(32)) std::abort();
  if (mainglobals.settings == nullptr) mainglobals.settings = NewHandleClear(64);
  std::atexit(reportleftovers);
  checkerr(105);
}

TEST(FatalPathDeathTest, ReleasesTheOffscreenWorldAndFreesTheGlobalState) {
  EXPECT_EXIT(failwithworldandsettings(), testing::ExitedWithCode(EXIT_FAILURE), "offscreen released, settings freed");
}

}  // namespace
