// The movie time text both ways, and the region mapping that shapes movies.
#include <gtest/gtest.h>

#include <string>

#include "media/movies/movieclip.h"
#include "media/movies/movietime.h"
#include "platform/core/pstring.h"

namespace {

std::string format(SInt32 time, SInt32 scale) {
  Str255 text{};
  formatmovietime(time, scale, text);
  return std::string(PascalView(text));
}

// The time of a text at scale 600, or -1 for error 140.
SInt32 parse(const char* text) {
  Str255 s{};
  CopyCStringToPascal(text, s);
  SInt32 time = 0;
  return stringtotimevalue(600, s, &time) == 0 ? time : -1;
}

TEST(MovieTime, Format) {
  EXPECT_EQ(format(45300, 600), "00:01:15:15");
  EXPECT_EQ(format(0, 600), "00:00:00:00");
  EXPECT_EQ(format(600 * 3600 * 100 + 20, 600), "100:00:00:01");
  // A scale below 30 counts no frames; scale 0 is all zeros.
  EXPECT_EQ(format(25, 20), "00:00:01:00");
  EXPECT_EQ(format(12345, 0), "00:00:00:00");
}

TEST(MovieTime, Parse) {
  const std::pair<const char*, SInt32> cases[] = {
      {"0:0:100:0", 60000},    // a minute and forty seconds
      {"5", 100},              // the last number is the frames
      {"2:05", 1300},          // two seconds and five frames
      {"1:2:3:4:5", 2233880},  // only four parts are read
      {"40000", 800000},       // frames counted whole
      {"1000:0:0:0", INT32_MAX},  // pinned, not wrapped
      {"-5:0", 0},             // nothing before the start
      {" 7", 140},
      {"", -1},
      {"abc", -1},
  };
  for (const auto& [text, time] : cases) EXPECT_EQ(parse(text), time) << text;
}

TEST(MovieTime, FormatReadsBack) {
  for (SInt32 time : {0, 20, 600, 45300, 2233260}) {
    Str255 text{};
    formatmovietime(time, 600, text);
    SInt32 back = 0;
    ASSERT_EQ(stringtotimevalue(600, text, &back), 0);
    EXPECT_EQ(back, time);
  }
}

TEST(MovieClip, MappedRegionsKeepTheirShape) {
  RgnHandle region = NewRgn();
  const Rect from{0, 0, 10, 10};
  RectRgn(region, &from);
  const Rect to{20, 40, 60, 120};
  mapregion(region, from, to);
  Rect bounds{};
  GetRegionBounds(region, &bounds);
  EXPECT_TRUE(EqualRect(&bounds, &to));
  // An L of two squares keeps its hole in the corner at twice the size.
  RgnHandle other = NewRgn();
  const Rect a{0, 0, 5, 10}, b{5, 0, 10, 5};
  RectRgn(region, &a);
  RectRgn(other, &b);
  UnionRgn(region, other, region);
  const Rect doubled{0, 0, 20, 20};
  mapregion(region, from, doubled);
  EXPECT_TRUE(PtInRgn(Point{5, 5}, region));
  EXPECT_TRUE(PtInRgn(Point{15, 5}, region));
  EXPECT_FALSE(PtInRgn(Point{15, 15}, region));
  DisposeRgn(other);
  DisposeRgn(region);
}

}  // namespace
