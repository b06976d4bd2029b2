// The visual-effect queue and driver: what the window shows before, during and after a card
// change, and where effect descriptions are found.
#include "render/visualeffects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "effectharness.h"
#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/draw/region.h"
#include "shell/globals.h"

inline bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

namespace {

constexpr UInt32 kBlack = 0x000000, kWhite = 0xFFFFFF, kGray = 0xA0A0A0;

Handle nametext(const char* name) {
  Handle h = NewHandle(Size(std::strlen(name)));
  BlockMove(name, *h, Size(std::strlen(name)));
  return h;
}

void queue(const char* name, SInt16 speed, SInt16 target) {
  const visualeffect entry{name ? nametext(name) : nullptr, speed, target, 0};
  ASSERT_TRUE(pusheffect(&entry));
}

// Every pixel of r in the window is the value.
::testing::AssertionResult solid(const EffectHarness& h, const Rect& r, UInt32 value) {
  for (int v = r.top; v < r.bottom; ++v)
    for (int x = r.left; x < r.right; ++x)
      if (h.windowpixel(x, v) != value)
        return ::testing::AssertionFailure() << std::hex << h.windowpixel(x, v) << " at " << std::dec << x << "," << v;
  return ::testing::AssertionSuccess();
}

class VisualEffects : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenApplicationResources(), 0); }
};

TEST_F(VisualEffects, ElevenPushesKeepTenThatPlayInOrder) {
  EffectHarness h(40, 30, 40, 30);
  const long handles = LiveHandleCount();
  for (int i = 0; i < kEffectQueueSize; ++i) queue(nullptr, 0, i % 2 ? effecttargetwhite : effecttargetblack);
  const visualeffect eleventh{nametext("dissolve"), 0, effecttargetcard, 0};
  EXPECT_FALSE(pusheffect(&eleventh));
  EXPECT_EQ(LiveHandleCount(), handles);  // the dropped entry's name went with it
  EXPECT_EQ(queuedeffects(), kEffectQueueSize);

  std::vector<UInt32> seen;
  h.onframe = [&](SInt32, SInt32) { seen.push_back(h.windowpixel(5, 5)); };
  draweffect(1, nullptr);
  const std::vector<UInt32> expected{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite,
                                     h.cardcolor};
  EXPECT_EQ(seen, expected);  // ten plain copies, then the card since none had it as target
  EXPECT_EQ(queuedeffects(), 0);
  EXPECT_EQ(mainglobals.effectrunning, 0);
}

TEST_F(VisualEffects, AnUnknownEffectShowsItsTargetThenTheCard) {
  EffectHarness h(40, 30, 40, 30);
  h.fillwindow(kWhite);
  queue("nosuch", 6, effecttargetblack);
  std::vector<bool> blackcard;
  h.onframe = [&](SInt32, SInt32) { blackcard.push_back(solid(h, {0, 0, 30, 40}, kBlack)); };
  draweffect(1, nullptr);
  EXPECT_EQ(blackcard, (std::vector<bool>{true, false}));
  EXPECT_EQ(h.frames, (std::vector<std::pair<SInt32, SInt32>>{{0, 0}, {0, 0}}));  // no effect frames
  EXPECT_TRUE(solid(h, {0, 0, 30, 40}, h.cardcolor));
}

TEST_F(VisualEffects, StripsBesideASmallCardAreGrayAndFramesStayOnTheCard) {
  // A 200 by 100 card in a 300 by 200 window, dissolving in: gray strips, black card edges.
  EffectHarness h(300, 200, 200, 100);
  h.fillwindow(0x123456);
  mainglobals.transtep = 2;
  queue("dissolve", 0, effecttargetcard);
  const Rect card{0, 0, 100, 200}, right{0, 201, 200, 300}, below{101, 0, 200, 201};
  const Rect rightedge{0, 200, 101, 201}, bottomedge{100, 0, 101, 201};
  int checked = 0;
  h.onframe = [&](SInt32 frame, SInt32 count) {
    EXPECT_TRUE(solid(h, right, kGray)) << "frame " << frame;
    EXPECT_TRUE(solid(h, below, kGray)) << "frame " << frame;
    EXPECT_TRUE(solid(h, rightedge, kBlack)) << "frame " << frame;
    EXPECT_TRUE(solid(h, bottomedge, kBlack)) << "frame " << frame;
    if (frame == 1 && count == 2) {
      EXPECT_NE(h.windowpixel(10, 10), h.cardcolor);  // part of the way
    }
    ++checked;
  };
  draweffect(1, nullptr);
  EXPECT_EQ(checked, 2);
  EXPECT_TRUE(solid(h, right, kGray));
  EXPECT_TRUE(solid(h, below, kGray));
  EXPECT_TRUE(solid(h, card, h.cardcolor));
  // The end equals a plain redraw of the card.
  const std::vector<UInt32> after = [&] {
    std::vector<UInt32> pixels;
    for (int v = 0; v < 200; ++v)
      for (int x = 0; x < 300; ++x) pixels.push_back(h.windowpixel(x, v));
    return pixels;
  }();
  h.fillwindow(0x123456);
  draweffect(1, nullptr);
  for (int v = 0, i = 0; v < 200; ++v)
    for (int x = 0; x < 300; ++x, ++i) ASSERT_EQ(h.windowpixel(x, v), after[size_t(i)]) << x << "," << v;
  EXPECT_EQ(h.offscreenbounds(), (Rect{0, 0, 250, 350}));
  EXPECT_EQ(h.lockcount(), 0);
}

TEST_F(VisualEffects, EngineEffectsRunFrameByFrame) {
  EffectHarness h(20, 10, 20, 10);
  mainglobals.transtep = 4;
  // dissolve has no parameters at all: the 10-byte description runs with its defaults.
  h.fillwindow(kBlack);
  h.cardcolor = kWhite;
  std::vector<int> grays;
  h.onframe = [&](SInt32 frame, SInt32) {
    if (frame > 0) grays.push_back(int(h.windowpixel(3, 3) & 0xFF));
  };
  queue("dissolve", 0, effecttargetcard);
  draweffect(0, nullptr);
  ASSERT_EQ(grays.size(), 4u);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(grays[size_t(k - 1)], 255 * k / 4, 1);

  // "wipe right": at the middle frame the left half is the new card.
  mainglobals.transtep = 2;
  h.fillwindow(kBlack);
  h.onframe = [&](SInt32 frame, SInt32) {
    if (frame == 1) {
      EXPECT_TRUE(solid(h, {0, 0, 10, 10}, kWhite));
      EXPECT_TRUE(solid(h, {0, 10, 10, 20}, kBlack));
    }
  };
  queue("wipe right", 0, effecttargetcard);
  draweffect(0, nullptr);
  EXPECT_TRUE(solid(h, {0, 0, 10, 20}, kWhite));
}

TEST_F(VisualEffects, ALockedScreenShowsNothingAndKeepsTheQueue) {
  EffectHarness h(20, 10, 20, 10);
  h.fillwindow(kBlack);
  queue("dissolve", 0, effecttargetcard);
  h.window->pnVis = -1;
  draweffect(1, nullptr);
  EXPECT_EQ(queuedeffects(), 1);
  EXPECT_TRUE(h.frames.empty());
  EXPECT_TRUE(solid(h, {0, 0, 10, 20}, kBlack));
  h.window->pnVis = 0;
  mainglobals.transtep = 0;  // no frames: only the exact copy
  draweffect(1, nullptr);
  EXPECT_EQ(queuedeffects(), 0);
  EXPECT_TRUE(h.frames.empty());
  EXPECT_TRUE(solid(h, {0, 0, 10, 20}, h.cardcolor));
  EXPECT_EQ(h.unsquashes, (std::vector<SInt16>{1}));
}

TEST_F(VisualEffects, AnUnlockableWorldRedrawsInPlaceAndDropsTheQueue) {
  EffectHarness h(20, 10, 20, 10);
  h.dropoffscreen();
  queue("dissolve", 0, effecttargetcard);
  draweffect(1, nullptr);
  EXPECT_EQ(h.drawedits, 1);
  EXPECT_EQ(queuedeffects(), 0);
  EXPECT_TRUE(h.frames.empty());
  EXPECT_EQ(h.offscreenbounds(), (Rect{0, 0, 60, 70}));
}

TEST_F(VisualEffects, ARegionLimitsTheEffect) {
  EffectHarness h(20, 10, 20, 10);
  h.fillwindow(kBlack);
  RgnHandle area = NewRgn();
  const Rect inside{2, 4, 6, 12};
  RectRgn(area, &inside);
  draweffect(0, area);
  DisposeRgn(area);
  EXPECT_TRUE(solid(h, inside, h.cardcolor));
  EXPECT_TRUE(solid(h, {0, 0, 2, 20}, kBlack));
  EXPECT_TRUE(solid(h, {6, 0, 10, 20}, kBlack));
  EXPECT_EQ(h.validated, (std::vector<Rect>{inside}));
}

TEST_F(VisualEffects, ClearingDisposesWhatNeverRan) {
  EffectHarness h(20, 10, 20, 10);
  const long handles = LiveHandleCount();
  queue("dissolve", 0, effecttargetcard);
  queue("iris open", 0, effecttargetcard);
  cleareffect(1);
  EXPECT_EQ(queuedeffects(), 0);
  EXPECT_EQ(LiveHandleCount(), handles);
  EXPECT_EQ(h.unsquashes, (std::vector<SInt16>{0}));
}

TEST_F(VisualEffects, DescriptionsComeFromTheProjectFirstThenTheEngine) {
  EffectHarness h(20, 10, 20, 10);
  h.addprojecttran(128, "mine", "project's 128");
  h.addprojecttran(7, "Sparkle", "project's sparkle");
  const struct {
    const char* name;
    const char* found;  // null: not found; "engine": the engine's own
  } cases[] = {
      {"128", "project's 128"}, {" 128 ", "project's 128"}, {"MINE", "project's 128"},
      {"sparkle", "project's sparkle"}, {"7", "project's sparkle"}, {"DISSOLVE", "engine"},
      {"129", "engine"}, {"nosuch", nullptr}, {"", nullptr}, {"12x", nullptr},
  };
  for (const auto& c : cases) {
    Str255 name;
    CopyCStringToPascal(c.name, name);
    Handle found = nullptr;
    const SInt16 result = getran(name, &found);
    EXPECT_TRUE(allreleased(h.project())) << c.name;
    if (!c.found) {
      EXPECT_EQ(result, 1) << c.name;
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_EQ(result, 0) << c.name;
    const std::string data(*found, size_t(GetHandleSize(found)));
    if (std::string(c.found) == "engine")
      EXPECT_GE(data.size(), 10u) << c.name;
    else
      EXPECT_EQ(data, c.found) << c.name;
    DisposeHandle(found);
  }
}

}  // namespace
