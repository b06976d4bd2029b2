// Effect renderers: exact frames of every built-in over small 32-bit worlds, and the registry.
#include "platform/gui/effects/effectrenderers.h"

#include <gtest/gtest.h>

#include <functional>

#include "drawsupport.h"
#include "platform/gui/draw/gworld.h"
#include "platform/core/draw/pixmap.h"

namespace {

// Pixels that tell the images and their columns and rows apart: 0xSSRRCC (S 0xA0 for a,
// 0xB0 for b, R the row, C the column).
UInt32 tagged(UInt32 source, int h, int v) { return (source << 16) | (UInt32(v) << 8) | UInt32(h); }

struct Frames {
  static constexpr int kWidth = 8;
  static constexpr int kHeight = 6;
  TestWorld a{32, kWidth, kHeight};
  TestWorld b{32, kWidth, kHeight};
  TestWorld dest{32, kWidth, kHeight};

  Frames() {
    for (int v = 0; v < kHeight; ++v)
      for (int h = 0; h < kWidth; ++h) {
        a.setPixel(h, v, tagged(0xA0, h, v));
        b.setPixel(h, v, tagged(0xB0, h, v));
      }
  }
  void fill(TestWorld& world, UInt32 value) {
    for (int v = 0; v < kHeight; ++v)
      for (int h = 0; h < kWidth; ++h) world.setPixel(h, v, value);
  }
  OSErr render(OSType what, SInt32 k, SInt32 n, const AtomList& params = {}, Rect r = {0, 0, kHeight, kWidth}) {
    EffectFrame frame;
    frame.a = *GetGWorldPixMap(a.world());
    frame.b = *GetGWorldPixMap(b.world());
    frame.dest = *GetGWorldPixMap(dest.world());
    frame.rect = r;
    frame.frame = k;
    frame.count = n;
    frame.params = &params;
    return FindEffectRenderer(what)(frame);
  }
  // Every destination pixel against the expected one.
  void expectEach(const std::function<UInt32(int h, int v)>& expected, const char* what) {
    for (int v = 0; v < kHeight; ++v)
      for (int h = 0; h < kWidth; ++h) ASSERT_EQ(dest.pixel(h, v), expected(h, v)) << what << " at " << h << "," << v;
  }
};

TEST(EffectRenderers, CrossFadeIsTheFrameShareOfTheWayEverywhere) {
  EnsureGuiApplication();
  Frames f;
  f.fill(f.a, 0x000000);
  f.fill(f.b, 0xFFFFFF);
  for (SInt32 n : {1, 6, 42, 4000}) {
    for (SInt32 k : {1, n / 3 + 1, n / 2 + 1, n}) {
      ASSERT_EQ(f.render(fourcc("dslv"), k, n), 0);
      const int gray = 255 * k / n;
      for (int v = 0; v < Frames::kHeight; ++v)
        for (int h = 0; h < Frames::kWidth; ++h) {
          const UInt32 p = f.dest.pixel(h, v);
          for (int shift : {0, 8, 16}) EXPECT_NEAR(int((p >> shift) & 0xFF), gray, 1) << k << " of " << n;
          EXPECT_EQ(p & 0xFF000000u, 0u);
        }
    }
  }
}

TEST(EffectRenderers, EdgeEffectsAtTheMiddleAndLastFrames) {
  EnsureGuiApplication();
  constexpr int W = Frames::kWidth, H = Frames::kHeight;
  auto A = [](int h, int v) { return tagged(0xA0, h, v); };
  auto B = [](int h, int v) { return tagged(0xB0, h, v); };
  // Frame 1 of 2: half of each image. The expected pixel for each effect and edge.
  const struct {
    const char* what;
    OSType code;
    SInt32 from;
    std::function<UInt32(int, int)> middle;
  } cases[] = {
      {"wipe from left", fourcc("smpt"), kEffectFromLeft, [&](int h, int v) { return h < W / 2 ? B(h, v) : A(h, v); }},
      {"wipe from right", fourcc("smpt"), kEffectFromRight, [&](int h, int v) { return h < W / 2 ? A(h, v) : B(h, v); }},
      {"wipe from top", fourcc("smpt"), kEffectFromTop, [&](int h, int v) { return v < H / 2 ? B(h, v) : A(h, v); }},
      {"wipe from bottom", fourcc("smpt"), kEffectFromBottom, [&](int h, int v) { return v < H / 2 ? A(h, v) : B(h, v); }},
      {"push from left", fourcc("push"), kEffectFromLeft,
       [&](int h, int v) { return h < W / 2 ? B(h + W / 2, v) : A(h - W / 2, v); }},
      {"push from right", fourcc("push"), kEffectFromRight,
       [&](int h, int v) { return h < W / 2 ? A(h + W / 2, v) : B(h - W / 2, v); }},
      {"push from top", fourcc("push"), kEffectFromTop,
       [&](int h, int v) { return v < H / 2 ? B(h, v + H / 2) : A(h, v - H / 2); }},
      {"push from bottom", fourcc("push"), kEffectFromBottom,
       [&](int h, int v) { return v < H / 2 ? A(h, v + H / 2) : B(h, v - H / 2); }},
      {"slide from left", fourcc("slid"), kEffectFromLeft,
       [&](int h, int v) { return h < W / 2 ? B(h + W / 2, v) : A(h, v); }},
      {"slide from bottom", fourcc("slid"), kEffectFromBottom,
       [&](int h, int v) { return v < H / 2 ? A(h, v) : B(h, v - H / 2); }},
  };
  for (const auto& c : cases) {
    Frames f;
    const AtomList params{LongAtom(kEffectParamFrom, 1, UInt32(c.from))};
    ASSERT_EQ(f.render(c.code, 1, 2, params), 0) << c.what;
    f.expectEach(c.middle, c.what);
    ASSERT_EQ(f.render(c.code, 2, 2, params), 0) << c.what;
    f.expectEach(B, c.what);
  }
  // Without parameters a wipe comes in from the left.
  Frames f;
  ASSERT_EQ(f.render(fourcc("smpt"), 1, 2), 0);
  f.expectEach(cases[0].middle, "wipe by default");
}

TEST(EffectRenderers, IrisOpensFromAndClosesToTheCentre) {
  EnsureGuiApplication();
  Frames f;
  const AtomList closing{LongAtom(kEffectParamClose, 1, 1)};
  const UInt32 centreA = tagged(0xA0, 3, 2), centreB = tagged(0xB0, 3, 2);
  const UInt32 cornerA = tagged(0xA0, 0, 0), cornerB = tagged(0xB0, 0, 0);
  ASSERT_EQ(f.render(fourcc("iris"), 1, 4), 0);
  EXPECT_EQ(f.dest.pixel(3, 2), centreB);
  EXPECT_EQ(f.dest.pixel(0, 0), cornerA);
  ASSERT_EQ(f.render(fourcc("iris"), 1, 4, closing), 0);
  EXPECT_EQ(f.dest.pixel(3, 2), centreA);
  EXPECT_EQ(f.dest.pixel(0, 0), cornerB);
  // The radius grows with the frame: a pixel once inside stays inside.
  int previous = -1;
  for (SInt32 k = 1; k <= 4; ++k) {
    ASSERT_EQ(f.render(fourcc("iris"), k, 4), 0);
    int ofB = 0;
    for (int v = 0; v < Frames::kHeight; ++v)
      for (int h = 0; h < Frames::kWidth; ++h) ofB += (f.dest.pixel(h, v) >> 16) == 0xB0;
    EXPECT_GT(ofB, previous);
    previous = ofB;
  }
  EXPECT_EQ(previous, Frames::kWidth * Frames::kHeight);
  for (const AtomList& params : {AtomList{}, closing}) {
    ASSERT_EQ(f.render(fourcc("iris"), 4, 4, params), 0);
    f.expectEach([](int h, int v) { return tagged(0xB0, h, v); }, "iris at the last frame");
  }
}

TEST(EffectRenderers, RenderOnlyTheirRectangleAndRefuseBadFrames) {
  EnsureGuiApplication();
  Frames f;
  f.fill(f.dest, 0x123456);
  const Rect inner{1, 2, 5, 6};
  for (OSType code : {fourcc("dslv"), fourcc("smpt"), fourcc("push"), fourcc("slid"), fourcc("iris")}) {
    ASSERT_EQ(f.render(code, 3, 3, {}, inner), 0);
    f.expectEach(
        [&](int h, int v) {
          const bool in = v >= inner.top && v < inner.bottom && h >= inner.left && h < inner.right;
          return in ? tagged(0xB0, h, v) : 0x123456u;
        },
        "partial rectangle");
  }
  const struct {
    const char* what;
    SInt32 k, n;
    Rect r;
  } bad[] = {
      {"frame 0", 0, 4, {0, 0, 6, 8}},
      {"frame past the count", 5, 4, {0, 0, 6, 8}},
      {"no frames", 0, 0, {0, 0, 6, 8}},
      {"empty rectangle", 1, 1, {2, 2, 2, 8}},
      {"rectangle outside the worlds", 1, 1, {0, 0, 6, 9}},
  };
  for (const auto& c : bad) EXPECT_EQ(f.render(fourcc("push"), c.k, c.n, {}, c.r), -50) << c.what;

  TestWorld shallow{8, Frames::kWidth, Frames::kHeight};
  EffectFrame frame;
  frame.a = *GetGWorldPixMap(shallow.world());
  frame.b = *GetGWorldPixMap(f.b.world());
  frame.dest = *GetGWorldPixMap(f.dest.world());
  frame.rect = {0, 0, 6, 8};
  EXPECT_EQ(FindEffectRenderer(fourcc("dslv"))(frame), -50);
  frame.a = frame.b;
  frame.b = nullptr;
  EXPECT_EQ(FindEffectRenderer(fourcc("dslv"))(frame), -50);  // two-source effects need b
}

OSErr fillsGreen(const EffectFrame& frame) {
  for (int v = frame.rect.top; v < frame.rect.bottom; ++v)
    for (int h = frame.rect.left; h < frame.rect.right; ++h) WritePixel(ViewOf(frame.dest), h, v, 0x00FF00);
  return 0;
}

TEST(EffectRenderers, RegistryFindsAddsAndReplaces) {
  EnsureGuiApplication();
  EXPECT_EQ(FindEffectRenderer(fourcc("nosu")), nullptr);
  RegisterEffectRenderer(fourcc("gren"), fillsGreen);
  EXPECT_EQ(FindEffectRenderer(fourcc("gren")), fillsGreen);
  const EffectRenderer builtIn = FindEffectRenderer(fourcc("slid"));
  RegisterEffectRenderer(fourcc("slid"), fillsGreen);
  EXPECT_EQ(FindEffectRenderer(fourcc("slid")), fillsGreen);
  RegisterEffectRenderer(fourcc("slid"), builtIn);
  EXPECT_EQ(FindEffectRenderer(fourcc("slid")), builtIn);
}

}  // namespace
