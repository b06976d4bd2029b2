// Mapping objects to a new rectangle: line ends keep their corners, polygons never collapse,
// bitmaps move, scale or keep their pixels, groups follow their members, and what must not change
// does not.
#include "render/mapspot.h"

#include "platform/core/draw/pixmap.h"
#include "platform/core/memory.h"
#include "render/spotfields.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class MapSpot : public ::testing::Test {
 protected:
  void TearDown() override {
    // Only handles entered in owned_ are disposed of here. The list helper enters the list of
    // spots, but not the data handles of those spots, which each test must enter or dispose of
    // itself.
    for (Handle h : owned_) DisposeHandle(h);
    mainglobals.colourdrawing = colour_;
  }
  Handle list(std::vector<spot> spots) {
    Handle h = NewHandleClear(Size(spots.size() * sizeof(spot)));
    // The spots are copied as bytes, so a data handle is shared with the caller's spot and changes
    // made by mapspot show only in the list. Read them back through at.
    std::memcpy(*h, spots.data(), spots.size() * sizeof(spot));
    owned_.push_back(h);
    return h;
  }
  static spot make(SInt16 type, Rect r) {
    spot s{};
    s.type = type;
    s.rect = r;
    return s;
  }
  static spot& at(Handle h, int i) { return recordsof<spot>(h)[i]; }
  // A one-bit bitmap spot of the rectangle with the pixel at (h, v), card coordinates, set.
  Handle bitmap(Rect r, Point black) {
    // Rows are padded to whole 16-bit words: 16 pixels take 2 bytes, 40 take (55 / 16) * 2 = 6.
    const SInt16 rowbytes = SInt16(((r.right - r.left + 15) / 16) * 2);
    Handle bits = NewHandleClear(Size(rowbytes) * (r.bottom - r.top));
    // The leftmost pixel is the top bit of its byte. For the point v 3, h 5 in a bitmap 16 wide
    // this sets 0x80 >> 5 = 0x04 in byte 3 * 2 + 0 = 6.
    const int h = black.h - r.left, v = black.v - r.top;
    (*bits)[v * rowbytes + h / 8] = char(0x80 >> (h % 8));
    spot s = make(stylebitmap, r);
    s.data = bits;
    return list({s});
  }
  // The offset is taken from the spot's present rectangle, so the same card point can be asked for
  // before and after mapping. The point must lie inside that rectangle, as nothing checks it.
  static bool pixel(const spot& s, Point p) {
    const SInt16 rowbytes = SInt16(((s.rect.right - s.rect.left + 15) / 16) * 2);
    const int h = p.h - s.rect.left, v = p.v - s.rect.top;
    return ((*s.data)[v * rowbytes + h / 8] & (0x80 >> (h % 8))) != 0;
  }
  std::vector<Handle> owned_;
  // Read when the fixture is built, before the test body can change the global, so TearDown puts
  // back the value from before.
  SInt16 colour_ = mainglobals.colourdrawing;
};

TEST_F(MapSpot, LineEndsKeepTheCornersTheyHeld) {
  struct Case {
    Point start, end, wantstart, wantend;
  };
  const Rect from{10, 10, 50, 90}, to{100, 200, 160, 300};
  for (const Case& c : {Case{{50, 10}, {10, 90}, {160, 200}, {100, 300}},   // bottom-left to top-right
                        Case{{10, 10}, {50, 90}, {100, 200}, {160, 300}},   // top-left to bottom-right
                        Case{{10, 10}, {10, 90}, {100, 200}, {100, 300}}}) {  // along the top
    // An end on an edge of the old rectangle must land on the same edge of the new one. In the
    // first case v 50 is the old bottom and becomes 160, h 10 is the old left and becomes 200. The
    // last case is flat, and both its ends must stay on the top edge.
    spot s = make(styleline, from);
    s.word74 = c.start.v;
    s.word76 = c.start.h;
    s.word78 = UInt32(UInt16(c.end.v)) << 16 | UInt16(c.end.h);
    Handle h = list({s});
    mapspot(h, 0, &to, 0);
    EXPECT_EQ(linestart(at(h, 0)).v, c.wantstart.v);
    EXPECT_EQ(linestart(at(h, 0)).h, c.wantstart.h);
    EXPECT_EQ(lineend(at(h, 0)).v, c.wantend.v);
    EXPECT_EQ(lineend(at(h, 0)).h, c.wantend.h);
    EXPECT_EQ(at(h, 0).rect.right, 300);
  }
}

TEST_F(MapSpot, APolygonOnAZeroWidthRectangleIsOnePixelWide) {
  // The struct has room for one point already, so two more make the three that are stored.
  Handle poly = NewHandleClear(sizeof(MacPolygon) + 2 * sizeof(Point));
  auto* p = reinterpret_cast<MacPolygon*>(*poly);
  p->polySize = UInt16(sizeof(MacPolygon) + 2 * sizeof(Point));
  p->polyBBox = Rect{0, 0, 20, 20};
  p->polyPoints[0] = Point{0, 0};
  p->polyPoints[1] = Point{20, 0};
  p->polyPoints[2] = Point{20, 20};
  owned_.push_back(poly);
  spot s = make(stylepolygon, {0, 0, 20, 20});
  s.data = poly;
  Handle h = list({s});
  // The left and right edges are both 40, which leaves no width to scale into. The result must be
  // widened to one pixel, while the height of 40 is taken as given.
  const Rect flat{40, 40, 80, 40};
  mapspot(h, 0, &flat, 0);
  EXPECT_EQ(at(h, 0).rect.right - at(h, 0).rect.left, 1);
  EXPECT_EQ(at(h, 0).rect.bottom, 80);
}

TEST_F(MapSpot, BitmapsMoveScaleOrKeepTheirPixels) {
  // A move keeps the bits.
  Handle h = bitmap({0, 0, 16, 16}, {3, 5});
  Handle bits = at(h, 0).data;
  // The size is still 16 by 16, so the very same handle must be in the spot afterwards.
  const Rect moved{100, 100, 116, 116};
  mapspot(h, 0, &moved, 0);
  EXPECT_EQ(at(h, 0).data, bits);
  EXPECT_EQ(at(h, 0).rect.left, 100);

  // Resized without stretching: the pixel stays at its card position, the rest is white.
  h = bitmap({0, 0, 16, 16}, {3, 5});
  const Rect larger{0, 0, 32, 40};
  mapspot(h, 0, &larger, 0);
  // The spot now holds another handle than the one bitmap made, so the new one is entered for
  // disposal.
  owned_.push_back(at(h, 0).data);
  ASSERT_EQ(GetHandleSize(at(h, 0).data), 6 * 32);  // 40 wide, 32 high
  EXPECT_TRUE(pixel(at(h, 0), {3, 5}));
  // This point lies in the part that was added, beyond the old 16 by 16.
  EXPECT_FALSE(pixel(at(h, 0), {30, 35}));

  // An eight-bit bitmap keeps its size while colour drawing is off.
  mainglobals.colourdrawing = 0;
  spot colour = make(stylebitmap, {0, 0, 10, 10});
  colour.textfont = 1;
  // Ten pixels of one byte each are padded to 12 bytes a row, for ten rows.
  colour.data = NewHandleClear(12 * 10);
  owned_.push_back(colour.data);
  h = list({colour});
  mapspot(h, 0, &larger, 1);
  EXPECT_EQ(at(h, 0).rect.right, 10);
  EXPECT_EQ(at(h, 0).data, colour.data);
}

TEST_F(MapSpot, BitsPastThePaintCodecsBoundAreRefusedKeepingTheOldOnes) {
  Handle h = bitmap({0, 0, 16, 16}, {3, 5});
  Handle bits = at(h, 0).data;
  owned_.push_back(bits);
  // A row takes 32000 / 8 = 4000 bytes, and 32000 rows make 128,000,000. The refusal must leave
  // both the bits and the rectangle alone, since new bounds over the old bits would not match.
  const Rect huge{0, 0, 32000, 32000};  // 128 MB at one bit
  mapspot(h, 0, &huge, 1);
  EXPECT_EQ(at(h, 0).data, bits);
  EXPECT_EQ(at(h, 0).rect.right, 16);
}

TEST_F(MapSpot, AGroupMapsEveryMemberThenCoversThem) {
  Handle members = list({make(stylebevelbutton, {0, 0, 10, 10}), make(stylebevelbutton, {10, 10, 20, 20})});
  owned_.pop_back();  // the group owns its members
  spot group = make(stylegroup, {0, 0, 20, 20});
  group.data = members;
  Handle h = list({group});
  // Everything doubles, so the second member goes from {10, 10, 20, 20} to {20, 20, 40, 40}. The
  // group's rectangle is then that of its members, with its right edge at 40.
  const Rect twice{0, 0, 40, 40};
  mapspot(h, 0, &twice, 0);
  EXPECT_EQ(at(members, 1).rect.left, 20);
  EXPECT_EQ(at(members, 1).rect.bottom, 40);
  EXPECT_EQ(at(h, 0).rect.right, 40);
  DisposeHandle(members);
}

TEST_F(MapSpot, UnhittableButtonsAndUnknownTypesStay) {
  Handle h = list({make(styleunhittable, {0, 0, 10, 10}), make(99, {0, 0, 10, 10}), make(stylecheckbox, {0, 0, 10, 10})});
  const Rect to{50, 50, 60, 60};
  // All three get the same target, so the checkbox that does move shows that the other two stayed
  // because of their types.
  for (SInt16 i = 0; i < 3; ++i) mapspot(h, i, &to, 0);
  EXPECT_EQ(at(h, 0).rect.left, 0);
  EXPECT_EQ(at(h, 1).rect.left, 0);
  EXPECT_EQ(at(h, 2).rect.left, 50);
}

}  // namespace
