// Regions: set operations, offsets, insets, hit tests, recording and bitmaps to regions.
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/gui/draw/shapes.h"

#include "drawsupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks regions on two levels: through handles, asked point by point with PtInRgn, and as bare
// band data without a handle. The larger comparisons apply plain yes or no logic to each point of
// a grid that reaches past the shapes, so the expected answer does not come from the region code's
// own combining. Handles made here belong to Rgn and are disposed of when it goes out of scope,
// which the test that counts live handles relies on.
struct RgnDeleter {
  void operator()(MacRegion** rgn) const { DisposeRgn(rgn); }
};
using Rgn = std::unique_ptr<MacRegion*, RgnDeleter>;

// The order is left, top, right, bottom, while a Rect literal in these tests lists top, left,
// bottom, right.
Rgn rectRgn(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  Rgn rgn(NewRgn());
  SetRectRgn(rgn.get(), left, top, right, bottom);
  return rgn;
}

TEST(Region, SetOperationsMatchPointByPointLogic) {
  const Rgn a = rectRgn(5, 5, 25, 25), b = rectRgn(15, 10, 35, 30);
  struct Case {
    void (*op)(RgnHandle, RgnHandle, RgnHandle);
    bool (*in)(bool, bool);
  };
  const Case cases[] = {
      {UnionRgn, [](bool x, bool y) { return x || y; }},
      {SectRgn, [](bool x, bool y) { return x && y; }},
      {DiffRgn, [](bool x, bool y) { return x && !y; }},
      {XorRgn, [](bool x, bool y) { return x != y; }},
  };
  for (const Case& c : cases) {
    Rgn result(NewRgn());
    c.op(a.get(), b.get(), result.get());
    for (SInt16 v = 0; v < 40; ++v)
      for (SInt16 h = 0; h < 40; ++h) {
        // A Point lists v before h.
        const Point pt{v, h};
        ASSERT_EQ(PtInRgn(pt, result.get()), c.in(PtInRgn(pt, a.get()), PtInRgn(pt, b.get())))
            << "at " << h << "," << v;
      }
  }
}

// A band holds the rows from top up to but not including bottom, and its xs are pairs of left and
// right edges. With edges 0, 3, 6, 10 the points 2 and 6 are inside, 3 and 10 are not. Empty data
// holds nothing.
bool inBands(const RegionData& data, int h, int v) {
  for (const auto& band : data)
    if (v >= band.top && v < band.bottom)
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        if (h >= band.xs[i] && h < band.xs[i + 1]) return true;
  return false;
}

// Band-form operands of every shape the combines treat on their own (rectangles holding or inside
// the other operand, empty ones) and of none: each result holds the points the logic says, in the
// one band form of that point set.
TEST(Region, BandCombinesMatchPointByPointLogicInCanonicalForm) {
  const RegionData oval = OvalArea(Rect{2, 3, 32, 43});
  const RegionData ell = CombineRegionData(RegionOfRect(Rect{0, 0, 40, 10}), RegionOfRect(Rect{30, 0, 40, 40}),
                                           RegionOp::unite);
  const RegionData operands[] = {oval, ell, RegionOfRect(Rect{-2, -2, 45, 48}), RegionOfRect(Rect{12, 15, 20, 30}),
                                 RegionOfRect(Rect{20, 25, 38, 47}), RegionData{}};
  struct Op {
    RegionOp op;
    bool (*in)(bool, bool);
  };
  const Op ops[] = {{RegionOp::unite, [](bool x, bool y) { return x || y; }},
                    {RegionOp::intersect, [](bool x, bool y) { return x && y; }},
                    {RegionOp::subtract, [](bool x, bool y) { return x && !y; }},
                    {RegionOp::exclusive, [](bool x, bool y) { return x != y; }}};
  for (std::size_t ia = 0; ia < std::size(operands); ++ia)
    for (std::size_t ib = 0; ib < std::size(operands); ++ib)
      for (const Op& op : ops) {
        const RegionData& a = operands[ia];
        const RegionData& b = operands[ib];
        const RegionData result = CombineRegionData(a, b, op.op);
        // Built from spans one pixel wide, so the comparison below also fails when the points are
        // right but the result splits or repeats bands.
        RowSpans expected;
        // The grid must enclose every operand, here from -2 to 47. A point outside it would be
        // missing from the expected bands.
        for (int v = -5; v < 50; ++v)
          for (int h = -5; h < 50; ++h)
            if (op.in(inBands(a, h, v), inBands(b, h, v))) expected.add(v, h, h + 1);
        ASSERT_EQ(result, expected.bands()) << "operands " << ia << ", " << ib << " op " << int(op.op);
      }
}

TEST(Region, HoldingARectangleMeansHoldingEachOfItsPoints) {
  const RegionData ell = CombineRegionData(RegionOfRect(Rect{0, 0, 40, 10}), RegionOfRect(Rect{30, 0, 40, 40}),
                                           RegionOp::unite);
  const RegionData shapes[] = {ell, OvalArea(Rect{0, 0, 30, 40}), RegionData{}};
  // The third rectangle crosses the line at 30 where the L changes width, so it is held only by
  // two bands together. The fifth is one row too tall, and the seventh has no rows at all.
  const Rect rects[] = {Rect{0, 0, 40, 10}, Rect{5, 2, 35, 8},  Rect{25, 2, 35, 8}, Rect{30, 0, 40, 40},
                        Rect{0, 0, 41, 10}, Rect{10, 10, 20, 20}, Rect{12, 12, 12, 20}, Rect{14, 18, 16, 22}};
  for (std::size_t is = 0; is < std::size(shapes); ++is)
    for (const Rect& r : rects) {
      // An empty rectangle starts as false, since the loops below would visit no point and leave
      // it true.
      bool all = r.left < r.right && r.top < r.bottom;
      for (int v = r.top; v < r.bottom; ++v)
        for (int h = r.left; h < r.right; ++h) all = all && inBands(shapes[is], h, v);
      EXPECT_EQ(RegionDataHoldsRect(shapes[is], r), all)
          << "shape " << is << " rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(Region, ResultMayBeAnOperandAndBoundsFollow) {
  Rgn a = rectRgn(0, 0, 10, 10);
  const Rgn b = rectRgn(5, 5, 20, 20);
  // The result goes into an operand, so the union must be worked out before that operand is
  // overwritten.
  UnionRgn(a.get(), b.get(), a.get());
  Rect bounds;
  GetRegionBounds(a.get(), &bounds);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.bottom, 20);
  EXPECT_FALSE(IsRegionRectangular(a.get()));
  // All three are the same region, and a region less itself is empty.
  DiffRgn(a.get(), a.get(), a.get());
  EXPECT_TRUE(EmptyRgn(a.get()));
}

TEST(Region, OffsetInsetAndEquality) {
  Rgn l = rectRgn(10, 10, 20, 30);
  const Rgn foot = rectRgn(10, 20, 40, 30);
  UnionRgn(l.get(), foot.get(), l.get());  // an L: stem 10 wide, foot 10 high
  Rgn shrunk(NewRgn());
  CopyRgn(l.get(), shrunk.get());
  InsetRgn(shrunk.get(), 2, 2);
  // Every remaining point has its 5x5 neighbourhood inside the L; no other point remains.
  for (SInt16 v = 0; v < 40; ++v)
    for (SInt16 h = 0; h < 45; ++h) {
      bool deep = true;
      for (int dv = -2; dv <= 2; ++dv)
        for (int dh = -2; dh <= 2; ++dh) deep = deep && PtInRgn(Point{SInt16(v + dv), SInt16(h + dh)}, l.get());
      ASSERT_EQ(PtInRgn(Point{v, h}, shrunk.get()), deep) << h << "," << v;
    }
  Rgn grown(NewRgn());
  CopyRgn(shrunk.get(), grown.get());
  // A negative inset grows the region by the same distance.
  InsetRgn(grown.get(), -2, -2);
  EXPECT_TRUE(EqualRgn(grown.get(), l.get()));  // an L has no details an inset loses
  // The L's top left corner moves from h 10, v 10 to h 15, v 7, so the old corner now lies
  // outside.
  OffsetRgn(grown.get(), 5, -3);
  EXPECT_TRUE(PtInRgn(Point{7, 15}, grown.get()));
  EXPECT_FALSE(PtInRgn(Point{10, 10}, grown.get()));
}

TEST(Region, RectInRgnIsAnOverlapTest) {
  Rgn l = rectRgn(0, 0, 10, 30);
  const Rgn foot = rectRgn(0, 20, 30, 30);
  UnionRgn(l.get(), foot.get(), l.get());
  const Rect inNotch{0, 15, 15, 30};  // the empty corner of the L
  const Rect touching{5, 5, 25, 25};
  // The rectangle lies within the bounds of the L but shares no point with it, so comparing bounds
  // alone would answer true here.
  EXPECT_FALSE(RectInRgn(&inNotch, l.get()));
  EXPECT_TRUE(RectInRgn(&touching, l.get()));
}

TEST(Region, BitMapToRegionTakesTheSetBits) {
  // 3 rows, 16 pixels wide: a diagonal of pairs.
  unsigned char bits[] = {0xC0, 0x00, 0x30, 0x00, 0x0C, 0x01};
  // The leftmost pixel is the highest bit of a byte. The bounds start at v 10, h 20, so 0xC0 sets
  // h 20 and 21 in the first row, 0x30 sets 22 and 23 in the second, and the final 0x01 sets 35 in
  // the third.
  const BitMap map{reinterpret_cast<Ptr>(bits), 2, Rect{10, 20, 13, 36}};
  Rgn rgn(NewRgn());
  ASSERT_EQ(BitMapToRegion(rgn.get(), &map), noErr);
  EXPECT_TRUE(PtInRgn(Point{10, 20}, rgn.get()));
  EXPECT_TRUE(PtInRgn(Point{10, 21}, rgn.get()));
  EXPECT_FALSE(PtInRgn(Point{10, 22}, rgn.get()));
  EXPECT_TRUE(PtInRgn(Point{11, 23}, rgn.get()));
  EXPECT_TRUE(PtInRgn(Point{12, 35}, rgn.get()));
  EXPECT_FALSE(PtInRgn(Point{12, 34}, rgn.get()));
}

TEST(Region, OpenRgnRecordsFramedShapesAndLines) {
  // OpenRgn and the shapes after it work on the current port, which this world provides.
  TestWorld world(1, 40, 40);
  Rgn rgn(NewRgn());
  OpenRgn();
  const Rect outer{0, 0, 30, 30}, hole{10, 10, 20, 20};
  FrameRect(&outer);
  FrameRect(&hole);  // a second outline inside the first cuts a hole
  CloseRgn(rgn.get());
  EXPECT_TRUE(PtInRgn(Point{5, 5}, rgn.get()));
  EXPECT_FALSE(PtInRgn(Point{15, 15}, rgn.get()));
  EXPECT_EQ(world.rows(Rect{0, 0, 1, 30})[0], std::string(30, '.'));  // recording draws nothing

  // A triangle from lines bounds the same area as the polygon painted.
  OpenRgn();
  MoveTo(0, 0);
  LineTo(20, 0);
  LineTo(0, 20);
  // The line back to the start closes the outline.
  LineTo(0, 0);
  CloseRgn(rgn.get());
  EXPECT_TRUE(PtInRgn(Point{2, 2}, rgn.get()));
  EXPECT_FALSE(PtInRgn(Point{15, 15}, rgn.get()));
}

TEST(Region, HandlesAreReleased) {
  const long before = LiveHandleCount();
  {
    // The inner block ends the lives of both regions before the handles are counted again.
    Rgn a = rectRgn(0, 0, 5, 5), b = rectRgn(2, 2, 9, 9);
    XorRgn(a.get(), b.get(), a.get());
  }
  EXPECT_EQ(LiveHandleCount(), before);
}

TEST(Region, MemoryShortageLeavesTheResultUnchanged) {
  Rgn a = rectRgn(0, 0, 10, 10);
  const Rgn b = rectRgn(5, 5, 20, 20);
  // An error left from earlier calls is cleared, so the one found below comes from this union.
  SetQDError(noErr);
  SimulateMemoryShortage(0);
  UnionRgn(a.get(), b.get(), a.get());  // needs a bigger block for the bands
  // The shortage is lifted at once, before it can make other allocations fail.
  SimulateMemoryShortage(-1);
  EXPECT_EQ(QDError(), memFullErr);
  Rect bounds;
  GetRegionBounds(a.get(), &bounds);
  // The union would have moved the right edge to 20.
  EXPECT_EQ(bounds.right, 10);
  EXPECT_TRUE(IsRegionRectangular(a.get()));
  SetQDError(noErr);
}

}  // namespace
