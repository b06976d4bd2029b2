// The fixture of the window-record and main-loop tests: an empty window list, a zeroed current
// entry and fresh doubles, restored after each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "media/movieroutes.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "tests/shell/windowdoubles.h"

class WindowRecords : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  static void reset() {
    if (mainglobals.windlist) DisposeHandle(mainglobals.windlist);
    mainglobals.windlist = nullptr;
    mainglobals.windcount = 0;
    mainglobals.current = wind{};
    doubles = windowdoubles{};
    moviehooks.dumpmoovs = [](WindowRef, Boolean) { ++doubles.moviedumps; };
    const Rect offscreen{0, 0, 2000, 2000};  // larger than any window the tests make
    SetOffScreenBounds(&offscreen);
  }
};
