// Drawn rectangles, list bounds, selection, and arc points and bounds.
#include "render/knobs.h"
#include "render/spotgeometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/memory.h"
#include "render/spotfields.h"
#include "shell/globals.h"

// Comparison and printing stand outside the unnamed namespace because gtest's templates find them
// by argument-dependent lookup, which searches the namespace of Rect.
inline bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "(" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << ")";
}

namespace {

constexpr Rect kStored{100, 100, 150, 200};

// One row of the outset table: the spot's style, class and flags, whether it has a fill and a pen,
// and the rectangle lowcalc should give for kStored.
struct DrawnCase {
  const char* name;
  SInt16 type, spotclass;
  UInt32 flags;
  bool fill, pen;
  Rect drawn;
};

// Pen width 2, pen height 3 and shadow 4 are all different, so an expected edge shows which of
// them was added to it.
spot make(const DrawnCase& c) {
  spot s{};
  s.type = c.type;
  s.spotclass = c.spotclass;
  s.flags = c.flags;
  s.rect = kStored;
  s.display[1] = c.fill;
  s.display[3] = c.pen;
  s.penwidth = 2;
  s.penheight = 3;
  s.shadowoffset = 4;
  return s;
}

// Copies the spots into a new handle that the caller disposes. Later changes have to go through
// recordsof, as the vector's spots are no longer connected to it.
Handle listof(const std::vector<spot>& spots) {
  Handle h = NewHandle(Size(spots.size() * sizeof(spot)));
  std::copy(spots.begin(), spots.end(), recordsof<spot>(h));
  return h;
}

// The outsets add up in order. The polygon button's bottom is 150 + 3 + 4 = 157 and its right 200
// + 2 + 4 = 206. The field first gets its shadow, 154 and 204, and then a ring of 4 on each side,
// giving 96, 96, 158, 208. Theme outsets differ by style and by side: tabs grow by 5 at the top
// but by 16 on the other three.
TEST(SpotGeometry, DrawnRectangleAddsShadowPenFocusRingAndThemeOutsets) {
  const DrawnCase cases[] = {
      {"plain button", 200, classbutton, 0, false, false, {100, 100, 150, 200}},
      {"button shadow", 200, classbutton, 0, true, false, {100, 100, 154, 204}},
      {"radio button has no shadow", 203, classbutton, 0, true, false, {100, 100, 150, 200}},
      {"check box has no shadow", 204, classbutton, 0, true, false, {100, 100, 150, 200}},
      {"filled graphic has no shadow", 100, classgraphic, 0, true, true, {100, 100, 150, 200}},
      {"line pen", 103, classgraphic, 0, false, true, {100, 100, 153, 202}},
      {"polygon button pen and shadow", 202, classbutton, 0, true, true, {100, 100, 157, 206}},
      {"field shadow then ring", 300, classfield, 0, true, false, {96, 96, 158, 208}},
      {"focus ring bit", 200, classbutton, spotflagfocusring, false, false, {96, 96, 154, 204}},
      {"theme tabs", 210, classbutton, spotflagthemecontrol, false, false, {95, 84, 166, 216}},
      {"theme bevel", 205, classbutton, spotflagthemecontrol, false, false, {95, 100, 150, 200}},
      {"theme round rect", 201, classbutton, spotflagthemecontrol, false, false, {95, 94, 155, 206}},
      {"theme push", 206, classbutton, spotflagthemecontrol, false, false, {95, 98, 153, 202}},
      {"theme bit on a graphic", 100, classgraphic, spotflagthemecontrol, false, false, {100, 100, 150, 200}},
  };
  for (const DrawnCase& c : cases) {
    const spot s = make(c);
    Rect r;
    lowcalc(&s, &r);
    EXPECT_EQ(r, c.drawn) << c.name;
  }
  // Starts out non-empty, so the zeros after a null spot must have been written.
  Rect r{1, 2, 3, 4};
  lowcalc(nullptr, &r);
  EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
  calcspot(nullptr, 0, &r);
  EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
}

// The first spot is unselected and the second selected. The union of both takes the smaller top
// and left and the larger bottom and right: 10, 20, 150, 200. A mode of 7 picks neither spot.
TEST(SpotGeometry, BoundsTakeUnselectedSelectedAllOrNone) {
  spot a = make({"", 100, classgraphic, 0, false, false, {}});
  spot b = a;
  b.rect = Rect{10, 20, 30, 40};
  b.hilite = 1;
  Handle list = listof({a, b});
  const std::pair<SInt16, Rect> cases[] = {
      {boundsunselected, kStored}, {boundsselected, {10, 20, 30, 40}}, {boundsall, {10, 20, 150, 200}}, {7, kEmptyUnion}};
  for (const auto& [which, expected] : cases) {
    Rect r;
    calcbounds(list, &r, which);
    EXPECT_EQ(r, expected) << which;
  }
  recordsof<spot>(list)[1].hilite = 0;
  Rect r;
  calcbounds(list, &r, boundsselected);
  // With nothing selected the result is the union's starting value, inverted so that any real
  // rectangle replaces it. A caller must not take it for an area.
  EXPECT_EQ(r, (Rect{32767, 32767, -32768, -32768}));
  calcspot(list, 1, &r);
  EXPECT_EQ(r, (Rect{10, 20, 30, 40}));
  // The list holds indexes 0 and 1, so 2 is past its end and yields the empty rectangle.
  calcspot(list, 2, &r);
  EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
  DisposeHandle(list);
}

// A selected line is marked 3 and other spots 1. The invisible spot stays at 0 until the current
// window's record carries the flag 0x80, and index 5, past the end, is ignored.
TEST(SpotGeometry, SelectingMarksLinesApartAndSkipsInvisiblesUnlessShown) {
  spot line = make({"", styleline, classgraphic, spotflagvisible, false, false, {}});
  spot hidden = make({"", 100, classgraphic, 0, false, false, {}});
  Handle list = listof({line, hidden});
  selone(list, 0);
  selone(list, 1);
  selone(list, 5);
  EXPECT_EQ(recordsof<spot>(list)[0].hilite, 3);
  EXPECT_EQ(recordsof<spot>(list)[1].hilite, 0);

  Handle window = NewHandleClear(sizeof(windowobject));
  recordsof<windowobject>(window)->flags = 0x80;
  mainglobals.current.windowrecord = window;
  selone(list, 1);
  // Cleared before the window handle is disposed, as the globals outlive this test.
  mainglobals.current.windowrecord = nullptr;
  EXPECT_EQ(recordsof<spot>(list)[1].hilite, 1);
  DisposeHandle(window);
  DisposeHandle(list);
}

// The states 3 and 5 stand for a line's mark and an arbitrary other one; deselecting must bring
// both to 0. A null list is accepted too.
TEST(SpotGeometry, DeselectingAllClearsEveryStateAndOtherModesChangeNothing) {
  spot line = make({"", styleline, classgraphic, spotflagvisible, false, false, {}});
  spot box = make({"", 100, classgraphic, 0, false, false, {}});
  line.hilite = 3;
  box.hilite = 5;
  Handle list = listof({line, box});
  hilitespot(list, hiliteselectall, 0);
  hilitespot(list, hiliteredraw, 0);
  EXPECT_EQ(recordsof<spot>(list)[1].hilite, 5);
  hilitespot(list, hilitedeselectall, 0);
  EXPECT_EQ(recordsof<spot>(list)[0].hilite, 0);
  EXPECT_EQ(recordsof<spot>(list)[1].hilite, 0);
  hilitespot(nullptr, hilitedeselectall, 1);
  DisposeHandle(list);
}

// Angles are in degrees and wrap: 450 lands where 90 does and 720 where 0 does. Points are written
// vertical first, so 90 degrees is 50 down and 200 across, on the right edge itself.
TEST(SpotGeometry, ArcPointsStartAtTwelveAndTurnClockwise) {
  const Rect r{0, 0, 100, 200};
  const std::pair<SInt16, Point> cases[] = {
      {0, {0, 100}}, {90, {50, 200}}, {180, {100, 100}}, {270, {50, 0}}, {450, {50, 200}}, {720, {0, 100}}};
  for (const auto& [angle, expected] : cases) {
    Point p;
    arcpoint(&r, angle, &p);
    EXPECT_EQ(p.v, expected.v) << angle;
    EXPECT_EQ(p.h, expected.h) << angle;
  }
}

// The bounds also take in the oval's centre. With no extent the arc is the single point at the
// top, yet the rectangle runs from there down to 50, the centre's height. From 90 over 180 both
// ends lie at 50, and crossing six o'clock takes the bottom to 100.
TEST(SpotGeometry, ArcBoundsTakeTheEndsAndEveryAxisCrossed) {
  const Rect r{0, 0, 100, 100};
  struct {
    SInt16 start, extent;
    Rect bounds;
  } const cases[] = {
      {0, 90, {0, 50, 50, 100}},
      {0, 180, {0, 50, 100, 100}},
      {90, 180, {50, 0, 100, 100}},
      {0, 360, {0, 0, 100, 100}},
      {0, 0, {0, 50, 50, 50}},
  };
  for (const auto& c : cases) {
    Rect b;
    arcbounds(&r, c.start, c.extent, &b);
    EXPECT_EQ(b, c.bounds) << c.start << " " << c.extent;
  }
  // From 300 over 120 the arc crosses twelve o'clock: it reaches the top, and both ends sit a
  // quarter of the way down.
  Rect b;
  arcbounds(&r, 300, 120, &b);
  EXPECT_EQ(b.top, 0);
  // The ends lie at about 25, so it is the centre that brings the bottom to 50.
  EXPECT_EQ(b.bottom, 50);
  EXPECT_LT(b.left, 10);
  EXPECT_GT(b.right, 90);
}

}  // namespace
