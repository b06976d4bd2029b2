// Visual effects over a real card window: what the window shows once an effect has run, as the
// main loop leaves it, and not only what its port holds.
#include <gtest/gtest.h>

#include <cstring>

#include "pipelinedoubles.h"
#include "pipelinefixture.h"
#include "platform/core/bundle.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"
#include "render/visualeffects.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

constexpr UInt32 kOld = 0xFF0000, kNew = 0x0000FF;

Handle nametext(const char* name) {
  Handle h = NewHandle(Size(std::strlen(name)));
  BlockMove(name, *h, Size(std::strlen(name)));
  return h;
}

class EffectWindow : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(OpenApplicationResources(), 0);
    EnsureWindowApplication();
    mainglobals = globalrecord{};
    mainglobals.openfield = mainglobals.paintindex = mainglobals.selectedgraphic = mainglobals.drawspotindex = -1;
    mainglobals.colourdrawing = 1;
    mainglobals.scrollbarwidth = 15;
    mainglobals.transtep = 6;
    resetpipelinedoubles();
  }
  void TearDown() override { cleareffect(0); }
};

// The old card on screen and not flushed lately, the new card's graphic in place, one effect
// queued and the card shown through it, then the main loop's deferred flush: the window shows
// the new card and nothing of a frame on the way.
TEST_P(EffectWindow, TheLastFrameShownIsTheNewCard) {
  CardWindow w(120, 80, 120, 80);
  SetWindowKind(w.window, 0x72);
  w.paint(RGBColor{0xFFFF, 0, 0});
  ForeColor(blackColor);
  QDFlushPortBuffer(GetWindowPort(w.window), nullptr);
  ASSERT_EQ(PixelAt(w.window.grabbed(), 60, 40), kOld);

  w.setspots(true, {rectgraphic(Rect{0, 0, 80, 120}, true, false, blue)});
  w.update();
  const visualeffect entry{nametext(GetParam()), 0, effecttargetcard, 0};
  ASSERT_TRUE(pusheffect(&entry));
  draweffect(0, nullptr);
  checkflush(TickCount() + 1);

  const QImage shown = w.window.grabbed();
  for (int v = 0; v < 80; v += 5)
    for (int h = 0; h < 120; h += 5) ASSERT_EQ(PixelAt(shown, h, v), kNew) << GetParam() << " at " << h << "," << v;
}

INSTANTIATE_TEST_SUITE_P(FullWindowEffects, EffectWindow, ::testing::Values("dissolve", "wipe right", "iris open"));

}  // namespace
