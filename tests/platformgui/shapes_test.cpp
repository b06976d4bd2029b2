// Shapes and pens: QuickDraw's pixel rules for frames, ovals, lines, polygons, arcs and regions.
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/mapping.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/gui/draw/shapes.h"

#include "drawsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rows = std::vector<std::string>;

// The frame grows inwards from the rectangle: a 10 by 10 square with a 2 pixel pen keeps a 6 by 6
// hole, which leaves 100 - 36 = 64 pixels set.
TEST(Shapes, TwoPixelPenFramesTheBorderInsideTheRectangle) {
  TestWorld world(1, 30, 30);
  PenSize(2, 2);
  const Rect r{10, 10, 20, 20};
  FrameRect(&r);
  for (int v = 0; v < 30; ++v)
    for (int h = 0; h < 30; ++h) {
      // Right and bottom edges are exclusive, so column 19 is the last one inside and column 20 is
      // outside.
      const bool inRect = h >= 10 && h < 20 && v >= 10 && v < 20;
      const bool inHole = h >= 12 && h < 18 && v >= 12 && v < 18;
      ASSERT_EQ(world.pixel(h, v), inRect && !inHole ? 1u : 0u) << h << "," << v;
    }
}

TEST(Shapes, SmallOvalsInOneBitWorlds) {
  struct Case {
    int size;
    Rows pixels;
  };
  // Up to size 3 the oval fills its whole square; from size 4 on, the corners drop away. The
  // patterns are pinned pixel by pixel because at these sizes a different rounding changes the
  // shape visibly.
  const Case cases[] = {
      {1, {"#"}},
      {2, {"##", "##"}},
      {3, {"###", "###", "###"}},
      {4, {".##.", "####", "####", ".##."}},
      {5, {".###.", "#####", "#####", "#####", ".###."}},
      {6, {".####.", "######", "######", "######", "######", ".####."}},
      {8,
       {"..####..", ".######.", "########", "########", "########", "########", ".######.", "..####.."}},
  };
  for (const Case& c : cases) {
    TestWorld world(1, 12, 12);
    // The rectangle starts at row 2 and column 3, so an oval that mixes up the axes or ignores its
    // offset is caught too.
    const Rect r{2, 3, SInt16(2 + c.size), SInt16(3 + c.size)};
    PaintOval(&r);
    EXPECT_EQ(world.rows(r), c.pixels) << "size " << c.size;
    // Nothing outside the rectangle.
    Rect around{0, 0, 12, 12};
    int outside = 0;
    for (int v = around.top; v < around.bottom; ++v)
      for (int h = around.left; h < around.right; ++h)
        if (!PtInRect(Point{SInt16(v), SInt16(h)}, &r) && world.pixel(h, v)) ++outside;
    EXPECT_EQ(outside, 0) << "size " << c.size;
  }
}

TEST(Shapes, WideOvalRowsAreSymmetric) {
  TestWorld world(1, 40, 12);
  // The rectangle is 9 rows by 37 columns. With an odd height there is a single middle row, index
  // 4, and it must span the full width.
  const Rect r{1, 1, 10, 38};
  PaintOval(&r);
  const Rows rows = world.rows(r);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], std::string(rows[i].rbegin(), rows[i].rend()));
    EXPECT_EQ(rows[i], rows[rows.size() - 1 - i]);
  }
  EXPECT_EQ(rows[4], std::string(37, '#'));
}

// Xor shows both kinds of mistake: a pixel drawn by both the fill and the frame turns white again,
// and a pixel drawn by neither stays white. Only an exact fit equals the plain oval.
TEST(Shapes, FilledAndFramedOvalWithXorTouchesFramePixelsOnce) {
  TestWorld world(1, 30, 30);
  const Rect r{2, 2, 26, 26};
  PenSize(4, 4);
  PenMode(patXor);
  Rect inner = r;
  InsetRect(&inner, 4, 4);
  PaintOval(&inner);
  FrameOval(&r);
  // Fill and frame are disjoint, so together they cover the oval exactly once.
  TestWorld expected(1, 30, 30);
  // A new TestWorld becomes the current port, with its own pen, so this oval is drawn into
  // expected without the xor mode set above.
  PaintOval(&r);
  EXPECT_EQ(world.rows(Rect{0, 0, 30, 30}), expected.rows(Rect{0, 0, 30, 30}));
}

TEST(Shapes, LinesHangBelowAndRightOfThePath) {
  TestWorld world(1, 12, 8);
  MoveTo(1, 1);
  // With a 1 by 1 pen, the line from 1 to 5 marks five pixels, both ends included.
  LineTo(5, 1);
  PenSize(2, 3);
  MoveTo(8, 2);
  // The pen's top left corner follows the path. A pen 2 wide and 3 high, going from row 2 to row
  // 3, covers columns 8 and 9 and rows 2 to 5.
  LineTo(8, 3);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 8);
  EXPECT_EQ(pen.v, 3);
  EXPECT_EQ(world.rows(Rect{0, 0, 8, 12}), (Rows{"............", ".#####......", "........##..",
                                                  "........##..", "........##..", "........##..",
                                                  "............", "............"}));
}

TEST(Shapes, DiagonalLineIncludesBothEnds) {
  TestWorld world(1, 6, 6);
  MoveTo(0, 0);
  LineTo(4, 4);
  EXPECT_EQ(world.rows(Rect{0, 0, 5, 5}), (Rows{"#....", ".#...", "..#..", "...#.", "....#"}));
}

TEST(Shapes, HiddenPenAndEmptyPenDrawNothing) {
  TestWorld world(1, 10, 10);
  const Rect r{1, 1, 9, 9};
  HidePen();
  PaintRect(&r);
  FrameRect(&r);
  ShowPen();
  // A pen with zero width has no area, whatever its height, so frames and lines leave no mark even
  // though the pen is visible again.
  PenSize(0, 3);
  FrameRect(&r);
  MoveTo(0, 0);
  LineTo(9, 9);
  EXPECT_EQ(world.rows(Rect{0, 0, 10, 10}), Rows(10, std::string(10, '.')));
}

TEST(Shapes, PolygonPaintsLikeItsRectangleAndFramesOnePenBeyond) {
  TestWorld world(1, 30, 30);
  // While the polygon is open, moves and lines are recorded in it and not drawn, so the world
  // stays blank until PaintPoly.
  PolyHandle poly = OpenPoly();
  MoveTo(10, 10);
  LineTo(20, 10);
  LineTo(20, 20);
  LineTo(10, 20);
  LineTo(10, 10);
  ClosePoly();
  ASSERT_NE(poly, nullptr);
  // The header takes 10 bytes, 2 for the size and 8 for the bounding box. Five points of 4 bytes
  // follow, the closing one included, which gives 30.
  EXPECT_EQ((**poly).polySize, 10 + 5 * 4);
  EXPECT_EQ((**poly).polyBBox.right, 20);
  PaintPoly(poly);
  TestWorld rect(1, 30, 30);
  const Rect r{10, 10, 20, 20};
  PaintRect(&r);
  EXPECT_EQ(world.rows(Rect{0, 0, 30, 30}), rect.rows(Rect{0, 0, 30, 30}));

  // Creating rect made it the current world, so drawing has to be switched back before the next
  // calls.
  SetGWorld(world.world(), nullptr);
  Pattern white;
  // Filling with white clears the earlier paint, so any ink left afterwards comes from the frame.
  FillPoly(poly, GetQDGlobalsWhite(&white));
  FramePoly(poly);
  EXPECT_EQ(world.pixel(20, 20), 1u);  // the pen's corner past the last vertex
  EXPECT_EQ(world.pixel(15, 15), 0u);
  EXPECT_EQ(world.pixel(21, 20), 0u);
  KillPoly(poly);
}

TEST(Shapes, APolygonHandleTooShortForItsHeaderHasNoPoints) {
  // The header is 10 bytes long, so even 9 bytes are one too few. The count must then be 0 and not
  // come from fields the handle does not hold.
  for (Size size : {Size(0), Size(1), Size(9)}) {
    PolyHandle poly = reinterpret_cast<PolyHandle>(NewHandleClear(size));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(PolygonPointCount(poly), 0) << size;
    DisposeHandle(reinterpret_cast<Handle>(poly));
  }
}

TEST(Shapes, RoundRectCornersFollowTheCornerOval) {
  TestWorld world(1, 12, 12);
  const Rect r{0, 0, 8, 10};
  // A 4 by 4 corner oval removes one pixel at each corner, as the size 4 oval does in its first
  // row.
  PaintRoundRect(&r, 4, 4);
  EXPECT_EQ(world.rows(r), (Rows{".########.", "##########", "##########", "##########", "##########",
                                 "##########", "##########", ".########."}));
}

TEST(Shapes, ArcQuarterFromTwelveToThree) {
  TestWorld world(1, 20, 20);
  const Rect r{0, 0, 20, 20};
  // Angles start at twelve o'clock and run clockwise, so 0 to 90 is the part right of column 10
  // and above row 10.
  PaintArc(&r, 0, 90);
  for (int v = 0; v < 20; ++v)
    for (int h = 0; h < 20; ++h) {
      const bool quarter = h >= 10 && v < 10;
      if (!quarter) {
        ASSERT_EQ(world.pixel(h, v), 0u) << h << "," << v;
      }
    }
  EXPECT_EQ(world.pixel(10, 0), 1u);
  EXPECT_EQ(world.pixel(19, 9), 1u);
  EXPECT_EQ(world.pixel(18, 1), 0u);  // outside the oval
  // A negative arc sweeps back: the same quarter.
  TestWorld back(1, 20, 20);
  PaintArc(&r, 90, -90);
  EXPECT_EQ(back.rows(r), world.rows(r));
}

// Arcs are cut from their area row by row at the columns where the angle passes the arc's ends:
// every pixel of the area (a whole rectangle, or an oval's frame with two spans a row) must be in
// exactly when its own angle from the centre is.
TEST(Shapes, ArcsHoldExactlyThePixelsWhoseAngleIsInTheArc) {
  // The rectangles cover negative coordinates, odd sizes with the centre in the middle of a pixel,
  // a single row and a strip 3 pixels wide.
  const Rect rects[] = {{0, 0, 20, 20}, {3, -7, 40, 26}, {-5, 2, 6, 31}, {0, 0, 1, 9}, {10, 10, 41, 13}, {0, 0, 90, 120}};
  // The arcs include one swept backwards, one that passes 360, one with a negative start and one
  // that is a single degree short of full.
  const std::pair<int, int> arcs[] = {{0, 90}, {45, 45}, {30, 120}, {200, -90}, {300, 100},
                                      {90, 180}, {359, 2}, {170, 20}, {0, 359}, {-45, 270}, {45, 200}};
  for (const Rect& r : rects)
    for (const bool framed : {false, true})
      for (const auto& [startAngle, arcAngle] : arcs) {
        const RegionData area = framed ? FrameOvalArea(r, Point{2, 3}) : RegionOfRect(r);
        int start = startAngle, arc = arcAngle;
        // A backward sweep is turned into the same arc going forward: 200 with -90 becomes 110
        // with 90.
        if (arc < 0) {
          start += arc;
          arc = -arc;
        }
        // In C++ the remainder keeps the sign of the dividend, so 360 is added before the second
        // remainder: -45 becomes 315.
        start = ((start % 360) + 360) % 360;
        const double w = r.right - r.left, h = r.bottom - r.top;
        const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        RowSpans expected;
        // A band covers a run of rows, and its xs are read in pairs as spans with an exclusive
        // end. The frame of an oval can have two pairs in a row.
        for (const auto& band : area)
          for (int v = band.top; v < band.bottom; ++v)
            for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
              for (int x = band.xs[i]; x < band.xs[i + 1]; ++x) {
                // The angle is taken from the pixel's centre, hence the 0.5. Dividing by width and
                // height makes 45 degrees point at the corner even when the rectangle is not
                // square. Negating the vertical part puts zero at the top: in a 20 by 20 square,
                // pixel (15, 4) gives exactly 45.
                double angle = std::atan2((x + 0.5 - cx) / w, -(v + 0.5 - cy) / h) * 180.0 / M_PI;
                if (angle < 0) angle += 360.0;
                // Measuring from the arc's start handles arcs that pass 360: for start 300 and arc
                // 100, a pixel at 20 has offset -280, then 80, and is inside. The start angle
                // belongs to the arc and the end angle does not.
                double offset = angle - start;
                if (offset < 0) offset += 360.0;
                if (offset < arc) expected.add(v, x, x + 1);
              }
        // The comparison is band by band, so pixels added one at a time must join into the same
        // spans and rows that the filter returns.
        EXPECT_EQ(AngleFilter(area, r, startAngle, arcAngle), expected.bands())
            << r.left << "," << r.top << " " << r.right << "," << r.bottom << " framed " << framed << " arc "
            << startAngle << " " << arcAngle;
      }
}

TEST(Shapes, FramedArcIsTheCurveOnly) {
  TestWorld world(1, 20, 20);
  const Rect r{0, 0, 20, 20};
  // No lines run to the centre, so (10, 10) stays clear, and the left half is outside the arc.
  FrameArc(&r, 0, 180);
  EXPECT_EQ(world.pixel(10, 10), 0u);
  EXPECT_EQ(world.pixel(19, 10), 1u);
  EXPECT_EQ(world.pixel(0, 10), 0u);
  EXPECT_EQ(world.pixel(10, 19), 1u);
  EXPECT_EQ(world.pixel(10, 0), 1u);
}

TEST(Shapes, InvertRgnOfAnLTouchesExactlyItsPixels) {
  for (int depth : {1, 8, 32}) {
    TestWorld world(depth, 50, 40);
    Pattern gray;
    const Rect all{0, 0, 40, 50};
    // Gray has both set and clear pixels, so inversion is checked in both directions.
    FillRect(&all, GetQDGlobalsGray(&gray));
    const std::vector<UInt8> before = world.snapshot();
    std::vector<UInt32> original;
    for (int v = 0; v < 40; ++v)
      for (int h = 0; h < 50; ++h) original.push_back(world.pixel(h, v));
    RgnHandle l = NewRgn(), foot = NewRgn();
    SetRectRgn(l, 10, 10, 20, 30);
    SetRectRgn(foot, 10, 20, 40, 30);
    // The two rectangles overlap in columns 10 to 19 and rows 20 to 29. As one region, the overlap
    // is inverted once; inverted separately, it would come back unchanged.
    UnionRgn(l, foot, l);
    InvertRgn(l);
    // Inversion flips every bit of a pixel at depths 1 and 8, but at depth 32 only the three
    // colour bytes.
    const UInt32 mask = depth == 1 ? 1u : depth == 8 ? 0xFFu : 0xFFFFFFu;
    for (int v = 0; v < 40; ++v)
      for (int h = 0; h < 50; ++h) {
        const bool inL = PtInRgn(Point{SInt16(v), SInt16(h)}, l);
        const UInt32 was = original[std::size_t(v * 50 + h)];
        ASSERT_EQ(world.pixel(h, v), inL ? was ^ mask : was) << "depth " << depth << " at " << h << "," << v;
      }
    InvertRgn(l);
    EXPECT_EQ(world.snapshot(), before);
    DisposeRgn(l);
    DisposeRgn(foot);
  }
}

TEST(Shapes, ClipAndOriginLimitAndMoveDrawing) {
  TestWorld world(1, 20, 20);
  const Rect clip{5, 5, 10, 10};
  ClipRect(&clip);
  const Rect big{0, 0, 20, 20};
  PaintRect(&big);
  EXPECT_EQ(world.pixel(4, 4), 0u);
  EXPECT_EQ(world.pixel(5, 5), 1u);
  EXPECT_EQ(world.pixel(10, 10), 0u);
  // The clip is opened to nearly the whole coordinate range first, so it cannot cut off drawing at
  // 100 after the origin moves.
  const Rect open{-32767, -32767, 32767, 32767};
  ClipRect(&open);
  SetOrigin(100, 100);  // local (100, 100) is now the top-left pixel
  const Rect local{100, 100, 102, 102};
  EraseRect(&big);
  PaintRect(&local);
  SetOrigin(0, 0);
  EXPECT_EQ(world.pixel(0, 0), 1u);
  EXPECT_EQ(world.pixel(1, 1), 1u);
  EXPECT_EQ(world.pixel(2, 2), 0u);
}

TEST(Shapes, PatternsAlignToLocalCoordinates) {
  TestWorld world(1, 16, 4);
  Pattern gray;
  const Rect left{0, 0, 4, 8}, right{0, 8, 4, 16};
  FillRect(&left, GetQDGlobalsGray(&gray));
  // This reuses the pattern that the call above stored in gray. The dots must run on across column
  // 8 without a seam.
  FillRect(&right, &gray);
  EXPECT_EQ(world.rows(Rect{0, 0, 2, 16}), (Rows{"#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#"}));
}

// A rectangle procedure that drops erasing, as filtering procedures installed by the engine do.
void noEraseRect(GrafVerb verb, const Rect* r) {
  // Every other verb goes on to the standard procedure, since a replacement procedure does all the
  // drawing for its shape.
  if (verb != kQDGrafVerbErase) StdRect(verb, r);
}

TEST(Shapes, PortProceduresSitBetweenCallsAndDrawing) {
  TestWorld world(1, 10, 10);
  CQDProcs procs;
  // All entries are filled with the standard procedures first, so that replacing rectProc leaves
  // the others valid.
  SetStdCProcs(&procs);
  procs.rectProc = noEraseRect;
  SetPortGrafProcs(world.world(), &procs);
  const Rect r{0, 0, 10, 10};
  PaintRect(&r);
  EraseRect(&r);
  EXPECT_EQ(world.pixel(3, 3), 1u);
  // Without custom procedures the port draws in the standard way again, so the same erase now
  // clears the pixel.
  SetPortGrafProcs(world.world(), nullptr);
  EraseRect(&r);
  EXPECT_EQ(world.pixel(3, 3), 0u);
}

TEST(Shapes, MappingKeepsProportions) {
  const Rect from{0, 0, 100, 200}, to{10, 20, 60, 120};
  // Points list v first. Row 50 is halfway down 100, so it maps to 10 + 25 = 35; column 100 is
  // halfway across 200, so it maps to 20 + 50 = 70.
  Point pt{50, 100};
  MapPt(&pt, &from, &to);
  EXPECT_EQ(pt.v, 35);
  EXPECT_EQ(pt.h, 70);
  Rect r{0, 0, 100, 200};
  MapRect(&r, &from, &to);
  EXPECT_TRUE(EqualRect(&r, &to));
  TestWorld world(1, 10, 10);
  PolyHandle poly = OpenPoly();
  MoveTo(0, 0);
  LineTo(200, 100);
  ClosePoly();
  MapPoly(poly, &from, &to);
  // The far corner (200, 100) maps to the far corner of the target, and the bounding box has to be
  // mapped along with the points.
  EXPECT_EQ((**poly).polyPoints[1].h, 120);
  EXPECT_EQ((**poly).polyPoints[1].v, 60);
  EXPECT_EQ((**poly).polyBBox.left, 20);
  KillPoly(poly);
}

}  // namespace
