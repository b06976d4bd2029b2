// visual and unlock: the effects offered to the queue and the locks released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandfixture.h"
#include "render/effectseams.h"
#include "render/visualeffects.h"
#include "shell/globals.h"

namespace {

struct queued {
  std::string name;
  SInt16 speed;
  SInt16 target;
  bool operator==(const queued&) const = default;
};
std::vector<queued> pushed;

Boolean recordpush(const visualeffect* entry) {
  pushed.push_back({std::string(*entry->name, size_t(GetHandleSize(entry->name))), entry->speed, entry->target});
  DisposeHandle(entry->name);
  return true;
}

class Effects : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    pushed.clear();
    effecthooks = effectservices{};
    effecthooks.pusheffect = recordpush;
  }
  void TearDown() override {
    effecthooks = effectservices{};
    CommandTest::TearDown();
  }
};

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
    ASSERT_EQ(pushed.size(), 1u) << c.statement;
    EXPECT_EQ(pushed[0], c.effect) << c.statement;
  }
}

TEST_F(Effects, MalformedPhrasesQueueNothing) {
  for (const char* statement : {"visual effect wipe left", "visual effect wipe very quickly", "visual wipe to left",
                                "visual wipe slowly now"}) {
    EXPECT_EQ(run(statement), 2) << statement;
  }
  EXPECT_NE(run("visual wipe for \"soon\""), 0);
  EXPECT_TRUE(pushed.empty());
}

TEST_F(Effects, UnlockingMessagesAndErrorDialogs) {
  mainglobals.lockmessages = 1;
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
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_EQ(pushed[1], (queued{"dissolve", 4, 1}));
}

}  // namespace
