// visual and unlock: the effects offered to the queue and the locks released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandfixture.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "tests/support/guiapplication.h"
#include "render/effectroutes.h"
#include "render/visualeffects.h"
#include "commands/effects.h"
#include "shell/globals.h"

namespace {

// Runs visual and unlock statements and checks what reaches the effect hooks. The Effects fixture
// installs recordpush, which copies each effect offered to the queue into the shared vector
// pushed, and the tests compare its entries with expected values. UnlockScreen adds a current card
// window and two more doubles, which record the regions effects play on and count the redraws. Its
// tests lock the screen by hiding the window port's pen, run unlock, and then read the pen level
// and those records.
struct queued {
  std::string name;
  SInt16 speed;
  SInt16 target;
  bool operator==(const queued&) const = default;
};
std::vector<queued> pushed;

// The name's length comes from the handle's size, not from a terminator. The double disposes the
// handle itself, so the characters have to be copied out first.
Boolean recordpush(const visualeffect* entry) {
  pushed.push_back({std::string(*entry->name, size_t(GetHandleSize(entry->name))), entry->speed, entry->target});
  DisposeHandle(entry->name);
  return true;
}

class Effects : public CommandTest {
 protected:
  // pushed outlives each fixture and must be emptied here. The hooks start from a default
  // effectroutes, so nothing but the push double is set until a derived fixture adds its own.
  void SetUp() override {
    CommandTest::SetUp();
    pushed.clear();
    effecthooks = effectroutes{};
    effecthooks.pusheffect = recordpush;
  }
  void TearDown() override {
    effecthooks = effectroutes{};
    CommandTest::TearDown();
  }
};

// Without a speed or a target an effect gets 0 and 1. 65566 is 65536 + 30, and only the low 16
// bits remain in the speed, so it gives 30.
TEST_F(Effects, PhrasesQueueNameSpeedAndTarget) {
  const struct {
    const char* statement;
    queued effect;
  } cases[] = {
      {"visual effect dissolve", {"dissolve", 0, 1}},
      {"visual dissolve very slowly to black", {"dissolve", 6, 0}},
      {"visual effect wipe for 30 ticks", {"wipe", 30, 1}},
      {"visual effect wipe for 30", {"wipe", 30, 1}},
      {"visual effect wipe wait 65566", {"wipe", 30, 1}},
      {"visual iris slow to grey", {"iris", 4, 2}},
      {"visual iris fast to inverse", {"iris", 2, 3}},
      {"visual effect iris very fast to white", {"iris", 0, 4}},
      {"visual \"wipe left\" to card", {"wipe left", 0, 1}},
  };
  for (const auto& c : cases) {
    pushed.clear();
    EXPECT_EQ(run(c.statement), 0) << c.statement;
    // Stops before pushed[0] is read when nothing was queued. The vector was cleared for this
    // statement, so the count covers it alone.
    ASSERT_EQ(pushed.size(), 1u) << c.statement;
    EXPECT_EQ(pushed[0], c.effect) << c.statement;
  }
}

// An unquoted name is one word: the left of wipe left is a leftover and gives 2, while the quoted
// "wipe left" is accepted above.
TEST_F(Effects, MalformedPhrasesQueueNothing) {
  for (const char* statement : {"visual effect wipe left", "visual effect wipe very quickly", "visual wipe to left",
                                "visual wipe slowly now"}) {
    EXPECT_EQ(run(statement), 2) << statement;
  }
  EXPECT_NE(run("visual wipe for \"soon\""), 0);
  // Nothing clears the vector between these statements, so one check covers them all.
  EXPECT_TRUE(pushed.empty());
}

TEST_F(Effects, UnlockingMessagesAndErrorDialogs) {
  mainglobals.lockmessages = 1;
  // A trailing word is refused before the lock is released, so the value stays 1.
  EXPECT_EQ(run("unlock messages now"), 19);
  EXPECT_EQ(mainglobals.lockmessages, 1);
  EXPECT_EQ(run("unlock messages"), 0);
  EXPECT_EQ(mainglobals.lockmessages, 0);
  mainglobals.lockerrordialogs = 1;
  EXPECT_EQ(run("unlock error"), 2);
  EXPECT_EQ(run("unlock error dialogs please"), 19);
  EXPECT_EQ(mainglobals.lockerrordialogs, 1);
  EXPECT_EQ(run("unlock error dialogs"), 0);
  EXPECT_EQ(mainglobals.lockerrordialogs, 0);
  EXPECT_EQ(run("unlock window"), 2);
}

TEST_F(Effects, UnlockScreenQueuesItsEffectWithoutAWindow) {
  EXPECT_EQ(run("unlock screen"), 0);
  EXPECT_EQ(run("unlock screen with visual effect iris"), 0);
  EXPECT_EQ(run("unlock screen with dissolve slowly"), 0);
  EXPECT_EQ(run("unlock screen using 1,2,30,40"), 0);
  EXPECT_EQ(run("unlock screen now"), 2);
  // Only the two statements that name an effect queue one; a rectangle after using adds none.
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_EQ(pushed[1], (queued{"dissolve", 4, 1}));
}

// A current card window whose screen a script locked, and the effects the driver played on it.
class UnlockScreen : public Effects {
 protected:
  void SetUp() override {
    // The base SetUp replaces all of effecthooks, so it has to run before the two doubles below
    // are installed.
    Effects::SetUp();
    EnsureGuiApplication();
    WindowDefSpec def{kWindowDefProcID, {}};
    def.u.procID = kWindowDocumentProc;
    const Rect bounds{50, 50, 150, 250};
    ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window_), noErr);
    mainglobals.current = wind{};
    mainglobals.current.window = window_;
    mainglobals.windcount = 1;
    played.clear();
    redrawn = 0;
    // The lambdas capture nothing, which is why played and redrawn are static and need resetting
    // for each test.
    effecthooks.draweffect = [](SInt16, RgnHandle region) {
      Rect r{};
      if (region) GetRegionBounds(region, &r);
      played.push_back(r);
    };
    effecthooks.drawedit = [](wind*, const Rect*) { ++redrawn; };
  }
  void TearDown() override {
    mainglobals.current = wind{};
    mainglobals.windcount = 0;
    DisposeWindow(window_);
    Effects::TearDown();
  }
  // HidePen acts on the current port, so the window's port is made current and the former one put
  // back. Each call lowers pnVis by one: lock(2) takes it from 0 to -2.
  void lock(int levels) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(window_));
    for (int i = 0; i < levels; ++i) HidePen();
    SetPort(saved);
  }
  SInt16 pen() { return GetWindowPort(window_)->pnVis; }
  WindowRef window_ = nullptr;
  static inline std::vector<Rect> played;
  static inline int redrawn = 0;
};

// The first unlock goes from -2 to -1 and only queues its effect. The second reaches 0 and plays
// once, on the rectangle given after using.
TEST_F(UnlockScreen, EffectsPlayOnlyOnceTheLastLockIsGone) {
  lock(2);
  EXPECT_EQ(run("unlock screen with visual effect iris"), 0);
  EXPECT_EQ(pen(), -1);
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(pushed.size(), 1u);
  EXPECT_EQ(run("unlock screen using 10,20,30,40 with visual effect iris"), 0);
  EXPECT_EQ(pen(), 0);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].left, 10);
  EXPECT_EQ(played[0].bottom, 40);
}

TEST_F(UnlockScreen, PlainUnlockRedrawsTheWholeWindowAtTheLastLevel) {
  lock(2);
  EXPECT_EQ(run("unlock screen"), 0);
  EXPECT_EQ(redrawn, 0);
  EXPECT_EQ(run("unlock screen"), 0);
  EXPECT_EQ(pen(), 0);
  EXPECT_EQ(redrawn, 1);
  EXPECT_EQ(run("unlock screen"), 0);  // not locked: nothing
  EXPECT_EQ(redrawn, 1);
  lock(3);
  // One call lifts all three levels, from -3 to 0, where the statement lifts one at a time.
  unlockwindow(1);
  EXPECT_EQ(pen(), 0);
}

}  // namespace
