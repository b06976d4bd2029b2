// Hit tests by shape, with the tolerances of outlines, and click-through of picture objects.
#include "render/hittest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/draw/qdtypes.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "picturedoubles.h"
#include "tests/platformgui/drawsupport.h"

namespace {

// QuickDraw order is top, left, bottom, right, while a Point is v, h. So the box spans 10 to 50
// both ways, and the test point {30, 8} lies 2 left of it, not 2 above.
constexpr Rect kBox{10, 10, 50, 50};

// Designated initialisers must follow the order of these fields, so moving one breaks the tables
// below. The defaults give a rectangle graphic with neither fill nor pen.
struct Shape {
  SInt16 type = stylerectangle;
  SInt16 spotclass = classgraphic;
  bool fill = false, pen = false;
  SInt16 penwidth = 1, penheight = 1;
  Rect rect = kBox;
};

// The spot starts zeroed, so whatever is not set here, such as the data handle and the line ends,
// stays null or 0 until a case's setup or the test fills it in.
spot make(const Shape& d) {
  spot s{};
  s.type = d.type;
  s.spotclass = d.spotclass;
  s.flags = spotflagvisible;
  s.rect = d.rect;
  s.display[1] = d.fill;
  s.display[3] = d.pen;
  s.penwidth = d.penwidth;
  s.penheight = d.penheight;
  return s;
}

// An open polygon handle of the points (v, h) with a given size word.
Handle polygon(const std::vector<Point>& points, UInt16 sizeword) {
  // The block is sized by the points really given and not by the size word, so a caller can pass a
  // word that disagrees with it. Three points take the header plus 12 bytes.
  Handle h = NewHandleClear(Size(kPolygonHeaderSize + 4 * points.size()));
  MacPolygon& p = *reinterpret_cast<PolyHandle>(h)[0];
  p.polySize = sizeword;
  for (size_t i = 0; i < points.size(); ++i) p.polyPoints[i] = points[i];
  return h;
}

// The setup runs on the finished spot, after make, so it can add what Shape has no field for, such
// as line ends or arc angles.
struct HitCase {
  const char* name;
  std::function<void(spot&)> setup;
  Shape shape;
  Point pt;  // v, h
  SInt16 hit;
};

class HitTests : public ::testing::Test {
 protected:
  // What lowinspot answers depends on the current tool: a picture lets clicks through only while
  // browsing. The tests therefore fix the tool first.
  void SetUp() override { mainglobals.current.tool = toolbrowse; }
  // This resets the whole record, not just the tool, because one test also stores a window handle
  // there.
  void TearDown() override { mainglobals.current = {}; }
};

TEST_F(HitTests, ShapesAndTolerances) {
  const auto none = [](spot&) {};
  const auto line = [](Point a, Point b) {
    // The start goes into two words and the end is packed into one, v in the upper half and h in
    // the lower: {50, 50} becomes 0x00320032. The casts to UInt16 keep a negative h from spreading
    // its sign bits over v.
    return [=](spot& s) {
      s.word74 = a.v;
      s.word76 = a.h;
      s.word78 = (UInt32(UInt16(b.v)) << 16) | UInt16(b.h);
    };
  };
  // The arc starts at 300 degrees and runs for 120, so it passes through 0 and ends at 60. That is
  // why the points at 10 and 330 degrees hit and the one at 200 does not. Angles run clockwise
  // from the top: {20, 55} is 30 up and 5 right of the centre, about 10 degrees.
  const auto arc = [](spot& s) {
    setarcrect(s, Rect{0, 0, 100, 100});
    s.textfont = 300;
    s.textsize = 120;
  };
  const Shape filled{.fill = true};
  const Shape framed{.pen = true};
  // A shape with neither fill nor pen is hit in its middle, as if it were filled. With a pen alone
  // the middle is open.
  const Shape bare{};
  const Shape thin{.type = styleline, .pen = true};
  const Shape thick{.type = styleline, .pen = true, .penwidth = 5, .penheight = 5};
  const Shape arcs{.type = stylearc, .fill = true, .rect = {0, 0, 100, 100}};
  // The tolerance is 2 pixels: left of the edge at 10, h 8 hits and 7 misses. Inside a frame the
  // pen's width is added, so with pen 1 h 12 hits and 13 misses. Distances to the diagonal are the
  // difference of v and h over the root of 2: {20, 25} gives 5 / 1.41 = 3.5, too far for pen 1 but
  // near enough for pen 5. The checkbox has no such margin, so h 9 already misses.
  const HitCase cases[] = {
      {"filled: 2 outside", none, filled, {30, 8}, 1},
      {"filled: 3 outside", none, filled, {30, 7}, 0},
      {"filled: middle", none, filled, {30, 30}, 1},
      {"framed: middle", none, framed, {30, 30}, 0},
      {"framed: pen + 2 inside the outline", none, framed, {30, 12}, 1},
      {"framed: pen + 3 inside the outline", none, framed, {30, 13}, 0},
      {"framed: 2 outside", none, framed, {8, 30}, 1},
      {"neither fill nor pen: middle", none, bare, {30, 30}, 1},
      {"line pen 1: distance 1.4", line({10, 10}, {50, 50}), thin, {20, 22}, 1},
      {"line pen 1: distance 3.5", line({10, 10}, {50, 50}), thin, {20, 25}, 0},
      {"line pen 5: distance 3.5", line({10, 10}, {50, 50}), thick, {20, 25}, 1},
      {"line pen 5: distance 7.1", line({10, 10}, {50, 50}), thick, {20, 30}, 0},
      {"line: beyond its rectangle", line({10, 10}, {50, 50}), thick, {54, 54}, 0},
      {"horizontal line: 2 below", line({30, 10}, {30, 50}), thin, {32, 20}, 1},
      {"horizontal line: 3 below", line({30, 10}, {30, 50}), thin, {33, 20}, 0},
      {"arc at 10 degrees", arc, arcs, {20, 55}, 1},
      {"arc at 330 degrees", arc, arcs, {24, 35}, 1},
      {"arc at 200 degrees", arc, arcs, {78, 40}, 0},
      {"arc outside its oval", arc, arcs, {1, 1}, 0},
      {"bitmap corner", none, {.type = stylebitmap}, {9, 9}, 1},
      {"type 208 never", none, {.type = styleunhittable, .spotclass = classbutton, .fill = true}, {30, 30}, 0},
      {"type 150 never", none, {.type = 150, .fill = true}, {30, 30}, 0},
      {"checkbox: only its rectangle", none, {.type = stylecheckbox, .spotclass = classbutton}, {30, 9}, 0},
      {"checkbox: inside", none, {.type = stylecheckbox, .spotclass = classbutton}, {30, 10}, 1},
      {"field: inside", none, {.type = styletextfield, .spotclass = classfield}, {49, 49}, 1},
      {"round button: corner", none, {.type = styleroundbutton, .spotclass = classbutton}, {10, 10}, 0},
      {"round button: middle", none, {.type = styleroundbutton, .spotclass = classbutton}, {30, 30}, 1},
      {"round rect button: corner", none, {.type = styleroundrectbutton, .spotclass = classbutton}, {11, 11}, 0},
      {"round rect button: edge", none, {.type = styleroundrectbutton, .spotclass = classbutton}, {30, 10}, 1},
      {"oval ring: middle", none, {.type = styleoval, .pen = true}, {30, 30}, 0},
      {"oval ring: edge", none, {.type = styleoval, .pen = true}, {30, 10}, 1},
      {"rect button: inside", none, {.type = stylerectbutton, .spotclass = classbutton}, {10, 10}, 1},
  };
  for (const HitCase& c : cases) {
    spot s = make(c.shape);
    c.setup(s);
    EXPECT_EQ(lowinspot(&s, c.pt), c.hit) << c.name;
  }
}

TEST_F(HitTests, OpenPolygonMissesItsClosingSideUnlessFilled) {
  // Top edge and right edge drawn; the diagonal back to the first point is open.
  const std::vector<Point> points{{10, 10}, {10, 50}, {50, 50}};
  spot s = make({.type = stylepolygon, .pen = true});
  s.data = polygon(points, UInt16(kPolygonHeaderSize + 4 * points.size()));
  EXPECT_EQ(lowinspot(&s, Point{10, 30}), 1);  // on the top edge
  // The missing side runs from (50, 50) back to (10, 10), where v equals h, so {30, 30} lies
  // exactly on it.
  EXPECT_EQ(lowinspot(&s, Point{30, 30}), 0);  // on the missing side
  EXPECT_EQ(lowinspot(&s, Point{20, 40}), 0);  // inside, unfilled
  s.display[1] = 1;
  EXPECT_EQ(lowinspot(&s, Point{20, 40}), 1);
  // A size word claiming far more points than the handle holds reads only the points there.
  (**reinterpret_cast<PolyHandle>(s.data)).polySize = 0xFFF0;
  EXPECT_EQ(lowinspot(&s, Point{20, 40}), 1);
  DisposeHandle(s.data);
}

TEST_F(HitTests, GroupsHitThroughTheirMembersAndInvisiblesOnlyWhenShown) {
  spot member = make({.fill = true, .rect = {10, 10, 20, 20}});
  spot group = make({.type = stylegroup});
  group.data = NewHandle(sizeof(spot));
  *recordsof<spot>(group.data) = member;
  EXPECT_EQ(lowinspot(&group, Point{15, 15}), 1);
  // The point is inside the group's own rectangle, which is kBox, but no member is there. Only the
  // members count.
  EXPECT_EQ(lowinspot(&group, Point{40, 40}), 0);
  // A list handle one byte short of a second member holds only the first.
  SetHandleSize(group.data, sizeof(spot) * 2 - 1);
  EXPECT_EQ(lowinspot(&group, Point{40, 40}), 0);
  DisposeHandle(group.data);

  spot hidden = make({.fill = true});
  // Without the visible flag the spot is passed over until the current window's record has bit
  // 0x80 set, as happens below.
  hidden.flags = 0;
  Handle list = NewHandle(sizeof(spot));
  *recordsof<spot>(list) = hidden;
  EXPECT_EQ(ptinspot(list, 0, Point{30, 30}), 0);
  Handle window = NewHandleClear(sizeof(windowobject));
  recordsof<windowobject>(window)->flags = 0x80;
  mainglobals.current.windowrecord = window;
  EXPECT_EQ(ptinspot(list, 0, Point{30, 30}), 1);
  // Index 1 is just past the single record, and the next line passes no list at all. Both answer
  // 0.
  EXPECT_EQ(ptinspot(list, 1, Point{30, 30}), 0);
  EXPECT_EQ(ptinspot(nullptr, 0, Point{30, 30}), 0);
  DisposeHandle(window);
  DisposeHandle(list);
}

TEST(SegmentTest, PerpendicularDistanceAgainstTolerance) {
  EXPECT_TRUE(ptinline(Point{0, 0}, Point{10, 10}, Point{5, 5}, 2));
  // The point is 4 off the diagonal along one axis, so 4 / 1.41 = 2.8 away, more than the
  // tolerance of 2.
  EXPECT_FALSE(ptinline(Point{0, 0}, Point{10, 10}, Point{9, 5}, 2));
  EXPECT_FALSE(ptinline(Point{0, 0}, Point{10, 10}, Point{20, 20}, 2));  // beyond the end
}

// The picture buffer is purged both before and after each test, so no test draws on a picture that
// an earlier one left there.
class ClickThrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    resetpicturedoubles();
    purgepictbuffer();
    mainglobals.maindepth = 32;
    mainglobals.current.tool = toolbrowse;
  }
  void TearDown() override {
    purgepictbuffer();
    mainglobals.current = {};
  }
};

TEST_F(ClickThrough, TransparentInkPassesOnTheOperationColourOnly) {
  spot s = picturespot(stylerectangle, Rect{0, 0, 20, 20});
  ASSERT_EQ(New_PictInfoHandle(&s), 1);
  s.flags = 0x1000 | spotflagvisible;
  s.display[1] = 1;
  // The left ten columns are white and the rest red. With white as the operation colour, {5, 5}
  // passes a click on and {5, 15} holds it.
  SetPictInfoHandle(&s, picturefrom(20, 20, [](int h, int) { return h < 10 ? 0xFFFFFFu : 0xFF0000u; }), 1);
  s.word54 = 36;
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  SetOpColor(s.alts, &white);
  EXPECT_EQ(passclickthruspot(&s, Point{5, 5}), 0);  // click-through off
  SetClickThrough(s.alts, 1);
  EXPECT_EQ(passclickthruspot(&s, Point{5, 5}), 1);
  EXPECT_EQ(passclickthruspot(&s, Point{5, 15}), 0);
  // lowinspot gives the opposite answer to passclickthruspot: where the click passes, the spot is
  // not hit.
  EXPECT_EQ(lowinspot(&s, Point{5, 5}), 0);
  EXPECT_EQ(lowinspot(&s, Point{5, 15}), 1);
  mainglobals.current.tool = tooltext;
  EXPECT_EQ(lowinspot(&s, Point{5, 5}), 1);  // only browsing passes through
  s.word54 = 0;  // copy ink, no quadrilateral: nothing passes
  EXPECT_EQ(passclickthruspot(&s, Point{5, 5}), 0);
  killpictbuffer(&s);
  disposespot(s);
}

TEST_F(ClickThrough, OutsideThePictureOnlyTheFrameHits) {
  spot s = picturespot(stylerectangle, Rect{0, 0, 20, 20});
  EXPECT_EQ(passclickthruspot(&s, Point{25, 5}), 1);
  s.display[3] = 1;
  s.penwidth = s.penheight = 2;
  // The top frame covers rows 0 and 1 with a pen of 2, so row 1 stops the click.
  EXPECT_EQ(passclickthruspot(&s, Point{1, 5}), 0);
  // A button keeps the click even outside its picture, where the graphic let the same point
  // through.
  s.spotclass = classbutton;
  s.display[3] = 0;
  EXPECT_EQ(passclickthruspot(&s, Point{25, 5}), 0);
  disposespot(s);
}

}  // namespace
