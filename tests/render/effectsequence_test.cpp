// Effect sequences: frame counts and pacing, splitting descriptions, and set-ups that fail.
#include "render/effectsequence.h"

#include <gtest/gtest.h>

#include "effectharness.h"
#include "platform/core/atomcontainer.h"
#include "platform/core/memory.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"

namespace {

// Checks effect sequences from the arithmetic up: frame counts and periods, the splitting of a
// description into its parts, then whole runs over a small harness. The first tests walk tables of
// inputs and expected results. runover takes one description through the prepare and run steps
// with the same request and sequence, checks that no handle is left over, and returns the frames
// the observer saw for the last test to compare. handleof copies bytes into a new handle, which
// its caller must dispose of.
Handle handleof(const std::string& bytes) {
  Handle h = NewHandle(Size(bytes.size()));
  BlockMove(bytes.data(), *h, Size(bytes.size()));
  return h;
}

// The expected counts fit transtep * (speed + 1) held between 0 and 4000: speed 6 at step 6 gives
// 42, speed -5 gives -24 and so 0, and speed 32767 gives 196608 and so 4000.
TEST(EffectSequence, FramesGrowWithSpeedWithinTheLimit) {
  const struct {
    SInt16 speed;
    SInt32 transtep;
    SInt32 frames;
  } cases[] = {{0, 6, 6}, {6, 6, 42}, {1, 6, 12}, {0, 0, 0}, {-1, 6, 0}, {-5, 6, 0}, {32767, 6, 4000}, {0, -3, 0}};
  for (const auto& c : cases) EXPECT_EQ(effectframecount(c.speed, c.transtep), c.frames) << c.speed << " " << c.transtep;
}

// The period is nanoseconds per frame: a delay of 2 ticks gives 2/60 second, or 33'333'333, and a
// delay of zero or less gives 1/240 second. All frames together may take 30 seconds, so 60 ticks
// over 4000 frames drop to 7'500'000. Zero frames must not reach that division.
TEST(EffectSequence, PeriodIsTicksOrA240thWithinThirtySeconds) {
  const struct {
    SInt32 trandelay;
    SInt32 frames;
    SInt64 period;
  } cases[] = {
      {0, 6, 4'166'666},       {2, 12, 33'333'333},     {-5, 6, 4'166'666},
      {60, 6, 1'000'000'000},  {2147483647, 10, 3'000'000'000},  // 64 bits, then the 30 s limit
      {60, 4000, 7'500'000},   {0, 4000, 4'166'666},    {1, 0, 16'666'666},
  };
  for (const auto& c : cases) EXPECT_EQ(effectperiod(c.trandelay, c.frames), c.period) << c.trandelay << " " << c.frames;
}

TEST(EffectSequence, SplittingChecksTheSizes) {
  // The failing rows sit just past the limits: 9 bytes are one short of the header, 14 are one
  // short of a header with five parameters, and adding 10 to a length of 0xFFFFFFFF in 32 bits
  // would wrap to 9 and seem to fit.
  const struct {
    const char* what;
    std::string bytes;
    OSErr result;
    OSType type;
    UInt32 length;
  } cases[] = {
      {"no parameters", effectdescription(fourcc("dslv"), 0, ""), 0, fourcc("dslv"), 0},
      {"five parameter bytes", effectdescription(fourcc("push"), 1, "abcde"), 0, fourcc("push"), 5},
      {"shorter than the header", std::string("dslv\0\0\0\0\0", 9), -50, 0, 0},
      {"length past the end", effectdescription(fourcc("push"), 0, "abcde").substr(0, 14), -50, 0, 0},
      {"length near 4 GB", std::string("push\0\0\xFF\xFF\xFF\xFF", 10), -50, 0, 0},
  };
  for (const auto& c : cases) {
    Handle description = handleof(c.bytes);
    // The outputs start non-zero, so the zero type and length expected of a failed split show that
    // they were cleared and not just left alone.
    OSType type = 1;
    SInt16 reverse = 9;
    UInt32 length = 9;
    Handle params = nullptr;
    EXPECT_EQ(unFlattenEffectInfo(description, &type, &reverse, &length, &params), c.result) << c.what;
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
    // An empty parameter block makes no handle, even when the split succeeds.
    EXPECT_EQ(params != nullptr, c.length > 0) << c.what;
    if (params) {
      EXPECT_EQ(std::string(*params, size_t(GetHandleSize(params))), "abcde");
      EXPECT_EQ(reverse, 1);
      DisposeHandle(params);
    }
    DisposeHandle(description);
  }
  OSType type = 7;
  EXPECT_EQ(unFlattenEffectInfo(nullptr, &type, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(type, 7u);  // a null description changes nothing
}

// One effect over the whole 8 by 4 harness window, from black to white; the frames seen.
std::vector<std::pair<SInt32, SInt32>> runover(const std::string& description, SInt16 speed) {
  EffectHarness h(8, 4, 8, 4);
  h.fillwindow(0x000000);
  SetGWorld(h.offscreen, nullptr);
  for (int v = 0; v < 4; ++v)
    for (int x = 0; x < 8; ++x) WritePixel(ViewOf(GetPortBitMapForCopyBits(h.offscreen)), x, v, 0xFFFFFF);
  SetPort(h.window);
  // Counted once the harness has made its worlds, so the later comparison covers just the
  // description and what the sequence allocates.
  const long handles = LiveHandleCount();
  Handle handle = handleof(description);
  TransitionRequest request{GetPortPixMap(h.window), GetGWorldPixMap(h.offscreen), {0, 0, 4, 8}, speed,
                            transitionprepare};
  EffectSequence seq{};
  RunTransition(&request, handle, &seq);
  EXPECT_EQ(seq.partial, 0);
  // The run step follows even a failed set-up, which must then show no frames.
  request.step = transitionrun;
  RunTransition(&request, handle, &seq);
  DisposeHandle(handle);
  EXPECT_EQ(LiveHandleCount(), handles);  // everything the set-up made is released
  EXPECT_EQ(seq.worldA, nullptr);
  EXPECT_EQ(seq.params, nullptr);
  return h.frames;
}

TEST(EffectSequence, RunsTheFramesOfKnownEffectsOnly) {
  using Frames = std::vector<std::pair<SInt32, SInt32>>;
  const Frames six{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};
  EXPECT_EQ(runover(effectdescription(fourcc("dslv"), 0, ""), 0), six);
  EXPECT_EQ(runover(effectdescription(fourcc("dslv"), 0, ""), 6).size(), 42u);

  // The parameters' own 'what' chooses the renderer.
  const std::string pushparams = FlattenAtomContainer({LongAtom(fourcc("what"), 1, fourcc("push"))});
  EXPECT_EQ(runover(effectdescription(fourcc("nosu"), 0, pushparams), 0), six);

  const struct {
    const char* what;
    std::string description;
  } failing[] = {
      {"unknown code", effectdescription(fourcc("nosu"), 0, "")},
      {"malformed parameters", effectdescription(fourcc("dslv"), 0, "not a container")},
      {"length past the end", effectdescription(fourcc("dslv"), 0, pushparams).substr(0, 20)},
  };
  for (const auto& c : failing) EXPECT_TRUE(runover(c.description, 0).empty()) << c.what;
}

}  // namespace
