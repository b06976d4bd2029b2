// Object outline regions by style, and arc wedges.
#include "render/outlines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/draw/port.h"
#include "store/objectrecords.h"
#include "tests/platformgui/drawsupport.h"

namespace {

constexpr Rect kOval{0, 0, 100, 100};

// Which of the probe points lie in the region, as a string of 1s and 0s.
std::string membership(RgnHandle region, std::initializer_list<Point> probes) {
  std::string out;
  for (const Point& p : probes) out += PtInRgn(p, region) ? '1' : '0';
  return out;
}

// Probes on a circle of radius 35 about the centre at 15, 45, 75, ... 345 degrees (clockwise from twelve).
const std::initializer_list<Point> kAround{{16, 59}, {25, 75}, {41, 84}, {59, 84}, {75, 75}, {84, 59},
                                           {84, 41}, {75, 25}, {59, 16}, {41, 16}, {25, 25}, {16, 41}};

TEST(Outlines, ArcWedgesSweepClockwiseFromTheStart) {
  TestWorld world(32, 120, 120);
  struct Case {
    SInt32 start, arc;
    const char* inside;  // at 15, 45, 75, ... 345 degrees
  };
  for (const Case& c : {Case{0, 90, "111000000000"}, Case{60, 330, "101111111111"}, Case{300, 210, "111110000011"},
                        Case{30, 30, "010000000000"}, Case{-60, 90, "100000000011"}, Case{0, 360, "111111111111"},
                        Case{0, 720, "111111111111"}, Case{90, 0, "000000000000"}}) {
    RgnHandle wedge = arcwedge(kOval, c.start, c.arc);
    EXPECT_EQ(membership(wedge, kAround), c.inside) << c.start << " + " << c.arc;
    EXPECT_FALSE(PtInRgn(Point{2, 98}, wedge)) << "outside the oval";  // the top-right corner
    DisposeRgn(wedge);
  }
}

TEST(Outlines, RegionsByStyle) {
  TestWorld world(32, 120, 120);
  spot s{};
  s.rect = Rect{10, 10, 50, 90};
  struct Case {
    SInt16 style;
    bool corner;  // (11, 11) just inside the rectangle's corner is in the outline
  };
  for (const Case& c : {Case{100, true}, Case{103, true}, Case{200, true}, Case{300, true}, Case{101, false},
                        Case{102, false}, Case{207, false}}) {
    s.type = c.style;
    s.textfont = s.textsize = 20;  // a round rectangle's corner oval
    RgnHandle outline = nullptr;
    EXPECT_EQ(getrgnfromspot(&s, &outline), 0);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(bool(PtInRgn(Point{11, 11}, outline)), c.corner) << c.style;
    EXPECT_TRUE(PtInRgn(Point{30, 50}, outline)) << c.style;
    DisposeRgn(outline);
  }
  // A round button keeps 4 by 4 corners whatever its size: (12, 12) is in, (10, 10) is not.
  s.type = 201;
  RgnHandle button = nullptr;
  getrgnfromspot(&s, &button);
  EXPECT_TRUE(PtInRgn(Point{12, 12}, button));
  EXPECT_FALSE(PtInRgn(Point{10, 10}, button));
  DisposeRgn(button);
  // An unknown style has an empty outline, never none.
  s.type = 999;
  RgnHandle none = nullptr;
  getrgnfromspot(&s, &none);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(EmptyRgn(none));
  DisposeRgn(none);
}

}  // namespace
