// The object tools: drag geometry, knob hits, moving, resizing and reshaping through scripted
// drags, the removal of objects and the tool messages, over the recording message doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/draw/pixmap.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/knobs.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/tools/browsefixture.h"
#include "tools/draggeometry.h"
#include "tools/handlehit.h"
#include "tools/simulatedmouse.h"
#include "tools/spotremoval.h"
#include "tools/tooldispatch.h"
#include "tools/toolmessages.h"

namespace {

using Sent = std::vector<std::string>;
// Checks the geometry behind the object tools on bare points, then the tools themselves on the
// objects of a card window. drag() and click() send a press through handletools; where it lands
// decides whether the selection moves, a knob resizes or reshapes the object, or nothing happens.
// The results are read back from the records in the card's list and from the messages in
// browse.sent. Modifiers, dropflag and the simulated click flag are shared globals, so the fixture
// and its helpers reset them.
constexpr UInt32 kLocked = 0x1000;
constexpr SInt16 kProgressBar = 214;

TEST(DragGeometry, StepointWalksTheLongerAxisAndKeepsTheOtherOnTheLine) {
  struct step {
    SInt16 v, h;
    short more;
  };
  struct walk {
    Point to;
    // Steps of 30 along the longer axis, with the other computed and cut to a whole number:
    // towards 10,-70 the step to h -60 gives v 60 * 10 / 70 = 8. The last step is shortened to end
    // exactly on the target and returns 0, and a walk of no length ends at once.
    std::vector<step> steps;
  } const walks[] = {
      {{100, 10}, {{30, 3, 1}, {60, 6, 1}, {90, 9, 1}, {100, 10, 0}}},
      {{10, -70}, {{4, -30, 1}, {8, -60, 1}, {10, -70, 0}}},
      {{0, 0}, {{0, 0, 0}}},
  };
  for (const walk& w : walks) {
    // Carries the progress from one call to the next, so it is set once for a walk and not for a
    // step.
    Point p{0, 0};
    for (const step& s : w.steps) {
      EXPECT_EQ(stepoint(Point{0, 0}, w.to, &p, 30), s.more);
      EXPECT_EQ(p.v, s.v);
      EXPECT_EQ(p.h, s.h);
    }
  }
}

TEST(DragGeometry, ProconKeepsProportionsWithCommandShiftAndLocksAnAxisWithShift) {
  // These tests have no fixture to reset the modifiers, so this one restores them itself.
  const UInt16 saved = mainglobals.theevent.modifiers;
  mainglobals.theevent.modifiers = cmdKey | shiftKey;
  struct kept {
    Point mouse, corner;
  } const cases[] = {{{80, 120}, {60, 120}}, {{40, 120}, {40, 80}}, {{-40, -120}, {-40, -80}}};
  for (const kept& c : cases) {
    Point p = c.mouse;
    SInt16 direction = lockundecided;
    procon(Point{0, 0}, Point{50, 100}, &p, &direction);
    EXPECT_EQ(p.v, c.corner.v);
    EXPECT_EQ(p.h, c.corner.h);
  }
  mainglobals.theevent.modifiers = shiftKey;
  SInt16 direction = lockundecided;
  Point p{51, 101};
  procon(Point{0, 0}, Point{50, 100}, &p, &direction);
  EXPECT_EQ(p.v, 50);  // under 2 pixels: held at the start
  // Now 3 down and 10 across from the start, enough to decide, and across is the larger.
  p = Point{53, 110};
  procon(Point{0, 0}, Point{50, 100}, &p, &direction);
  EXPECT_EQ(direction, lockhorizontal);
  // This point is 40 down and 5 across, but the direction stored by the call before still holds: v
  // stays 50 and h follows the mouse to 95.
  p = Point{90, 95};
  procon(Point{0, 0}, Point{50, 100}, &p, &direction);
  EXPECT_EQ(p.v, 50);
  EXPECT_EQ(p.h, 95);
  mainglobals.theevent.modifiers = saved;
}

TEST(DragGeometry, LimitbitsShrinksOnlyWhatDoesNotFitKeepingTheCornerOnTheSideOfA) {
  Rect r{0, 0, 100, 200};
  limitbits(&r, Point{0, 0}, Point{100, 200}, 1 << 30, 0, 1);
  EXPECT_EQ(r.bottom - r.top, 100);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  r = Rect{0, 0, 100, 200};
  // The first point is now the bottom right corner, so that corner must stay while the top left
  // one moves in.
  limitbits(&r, Point{100, 200}, Point{0, 0}, 1000, 0, 1);
  // The size is counted in bits, with rows rounded up to whole 16-bit words: at the full width of
  // 200 a row takes 13 words or 26 bytes, and 100 rows make 20800 bits, far over the 1000 allowed.
  EXPECT_LE((r.right - r.left + 15) / 16 * 2 * (r.bottom - r.top) * 8, 1000);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(r.right, 200);
}

// A polygon handle of the points, its size word and bounds set as a recorded one.
Handle polygon(std::initializer_list<Point> points) {
  // Ten bytes hold the size word and the box, and each point adds 4, so three points take 22.
  // Nothing is allocated after this, so the pointer into the handle stays good.
  Handle h = NewHandleClear(Size(10 + 4 * points.size()));
  auto* p = reinterpret_cast<MacPolygon*>(*h);
  p->polySize = UInt16(GetHandleSize(h));
  // Starts inside out, so the first point replaces all four sides.
  Rect box{32767, 32767, -32768, -32768};
  int i = 0;
  for (const Point q : points) {
    p->polyPoints[i++] = q;
    box = Rect{std::min(box.top, q.v), std::min(box.left, q.h), std::max(box.bottom, q.v), std::max(box.right, q.h)};
  }
  p->polyBBox = box;
  return h;
}

// Returns a copy and not a view, because tests compare the points from before a drag with those
// after it.
std::vector<Point> pointsof(const spot& s) {
  const std::span<const Point> points = polygonpoints(s);
  return {points.begin(), points.end()};
}

class ObjectTools : public BrowseInput {
 protected:
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    mainglobals.current.tool = toolpointer;
    saveddrop_ = mainglobals.dropflag;
  }
  void TearDown() override {
    mainglobals.theevent.modifiers = 0;
    mainglobals.dropflag = saveddrop_;
    BrowseInput::TearDown();
  }
  // The flag is raised just around the call, so that the tools follow the given points; the tests
  // with real events need it at 0. The modifiers stay set until the next drag or TearDown, and
  // click() uses whatever is there.
  SInt32 drag(Point from, Point to, UInt16 modifiers = 0) {
    mainglobals.theevent.modifiers = modifiers;
    mainglobals.simulatedclick = 1;
    const SInt32 result = handletools(from, to, senderdrag);
    mainglobals.simulatedclick = 0;
    return result;
  }
  SInt32 click(Point at) {
    mainglobals.simulatedclick = 1;
    const SInt32 result = handletools(at, at, senderclick);
    mainglobals.simulatedclick = 0;
    return result;
  }
  // Setting hilite to a knob layout is what selects an object: a press on a corner then resizes it
  // and a press inside moves it.
  SInt16 selectedbox(Rect r, const std::string& name, SInt16 type = stylerectangle) {
    const SInt16 i = add(cards_, type, r, name);
    at(cards_, i).hilite = knobscorners;
    return i;
  }
  SInt16 saveddrop_ = 0;
};

TEST_F(ObjectTools, KnobHitsFollowTheLayoutAndLockedOrUnselectedObjectsHaveNone) {
  const SInt16 box = selectedbox(Rect{20, 20, 60, 80}, "g1");
  const SInt16 line = add(cards_, styleline, Rect{100, 100, 102, 103}, "line");
  setlineends(at(cards_, line), Point{100, 100}, Point{102, 103});
  at(cards_, line).hilite = knobslineends;
  const SInt16 poly = add(cards_, stylepolygon, Rect{10, 150, 40, 190}, "poly");
  at(cards_, poly).data = polygon({{10, 150}, {40, 190}, {40, 150}});
  at(cards_, poly).hilite = knobspoints;
  struct hit {
    SInt16 index;
    Point pt;
    // Corner knobs count from 1, clockwise from the top left, while polygon points count from 0.
    // At the corner 20,20 the rows 17 and 21 hit and 22 misses; at 60,80 row 62 hits and 63
    // misses. Both ends of the short line cover 101,101, and the second end wins.
    SInt16 layout, knob;
  } const hits[] = {
      {box, {17, 17}, knobscorners, 1},   {box, {22, 22}, 0, 0},          {box, {21, 21}, knobscorners, 1},
      {box, {18, 82}, knobscorners, 2},   {box, {62, 82}, knobscorners, 3}, {box, {63, 82}, 0, 0},
      {box, {62, 17}, knobscorners, 4},   {line, {101, 101}, knobslineends, 2},
      {line, {98, 98}, knobslineends, 1}, {poly, {40, 190}, knobspoints, 1}, {poly, {41, 152}, knobspoints, 2},
  };
  for (const hit& h : hits) {
    // Starts at -1, so the 0 expected for a miss has to be written by ptinhand.
    SInt16 knob = -1;
    EXPECT_EQ(ptinhand(cards_, h.index, h.pt, &knob), h.layout) << h.pt.v << "," << h.pt.h;
    EXPECT_EQ(knob, h.knob) << h.pt.v << "," << h.pt.h;
  }
  SInt16 knob = 0;
  at(cards_, box).flags |= kLocked;
  EXPECT_EQ(ptinhand(cards_, box, Point{17, 17}, &knob), 0);
  at(cards_, line).hilite = knobsnone;
  EXPECT_EQ(ptinhand(cards_, line, Point{101, 101}, &knob), 0);
  // A size word claiming more points than the handle holds: corner knobs instead.
  reinterpret_cast<MacPolygon*>(*at(cards_, poly).data)->polySize = 400;
  // 8,148 is beside the first point as well as the box corner, so it is the returned layout that
  // shows the change to corner knobs.
  EXPECT_EQ(ptinhand(cards_, poly, Point{8, 148}, &knob), knobscorners);
  DisposeHandle(at(cards_, poly).data);
  at(cards_, poly).data = nullptr;
}

TEST_F(ObjectTools, DrawingKnobsTwiceLeavesThePixelsAsTheyWere) {
  selectedbox(Rect{20, 20, 60, 80}, "g1");
  const PixelView view = ViewOf(GetPortBitMapForCopyBits(GetWindowPort(mainglobals.current.window)));
  const auto pixels = [&] {
    // Reads the ten by ten pixels around the corner 20,20, where a knob lies.
    std::vector<UInt32> row;
    for (int v = 15; v < 25; ++v)
      for (int h = 15; h < 25; ++h) row.push_back(ReadPixel(view, h, v));
    return row;
  };
  const std::vector<UInt32> before = pixels();
  drawhand(cards_, 0);
  EXPECT_NE(pixels(), before);
  // The same call shows the knobs and removes them, so calls have to come in pairs with the object
  // unchanged in between.
  drawhand(cards_, 0);
  EXPECT_EQ(pixels(), before);
  // No knobs for card objects while the background is edited, nor under the browse tool.
  mainglobals.current.editingbackground = 1;
  drawhand(cards_, 0);
  EXPECT_EQ(pixels(), before);
  // Put back before the tool changes, so that the browse tool alone must keep the knobs away.
  mainglobals.current.editingbackground = 0;
  mainglobals.current.tool = toolbrowse;
  drawhand(cards_, 0);
  EXPECT_EQ(pixels(), before);
}

TEST_F(ObjectTools, MovingTwoSelectedObjectsLeavesTheLockedOneInPlace) {
  selectedbox(Rect{20, 20, 60, 60}, "g1");
  selectedbox(Rect{20, 100, 60, 140}, "g2");
  at(cards_, 1).flags |= kLocked;
  EXPECT_EQ(drag(Point{40, 40}, Point{70, 50}), 0);
  // One drag message goes out, for the object under the mouse, however many are selected.
  EXPECT_EQ(browse.sent, (Sent{"pointerDown g1", "dragGraphic g1"}));
  EXPECT_EQ(at(cards_, 0).rect.top, 50);
  EXPECT_EQ(at(cards_, 0).rect.left, 30);
  EXPECT_EQ(at(cards_, 1).rect.left, 100);
  // A locked object dragged sends no drag message.
  browse.sent.clear();
  EXPECT_EQ(drag(Point{40, 120}, Point{70, 130}), 0);
  EXPECT_EQ(browse.sent, (Sent{"pointerDown g2"}));
  // g1 is selected too and moves another 30, from 50 to 80, although the press was on the locked
  // object.
  EXPECT_EQ(at(cards_, 0).rect.top, 80);
  EXPECT_EQ(at(cards_, 1).rect.left, 100);
}

// A drag the program reads only after its release (a busy program) moves the selection by the
// way the mouse went, from the press to where the button went up.
TEST_F(ObjectTools, ARealDragReadAfterItsReleaseMovesTheSelectionToWhereItWentUp) {
  selectedbox(Rect{20, 20, 60, 60}, "g1");
  // QPoint takes the horizontal value first, Point the vertical. The mouse goes from h 40, v 40 to
  // h 50, v 70, so the top moves from 20 to 50 and the left from 20 to 30.
  QueueDrag(window_->handle(), {QPoint(40, 40), QPoint(45, 55), QPoint(50, 70)});
  EventRecord press{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &press));
  // The release point is only a repeat of the press here; for a real press the way is read from
  // the queued events.
  EXPECT_EQ(handletools(Point{40, 40}, Point{40, 40}, senderreal), 0);
  EXPECT_EQ(browse.sent, (Sent{"pointerDown g1", "dragGraphic g1"}));
  EXPECT_EQ((std::pair{at(cards_, 0).rect.top, at(cards_, 0).rect.left}), (std::pair<SInt16, SInt16>{50, 30}));
  DrainEvents();
}

// A press tracked outside the tools (a dialog's text, say) starts where it was made, not where the
// last press the tools followed went up.
TEST_F(ObjectTools, APressTrackedAfterAToolDragStartsWhereItWasMade) {
  selectedbox(Rect{20, 20, 60, 60}, "g1");
  QueueDrag(window_->handle(), {QPoint(40, 40), QPoint(50, 70)});
  EventRecord press{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &press));
  handletools(Point{40, 40}, Point{40, 40}, senderreal);
  DrainEvents();
  QueueDrag(window_->handle(), {QPoint(90, 120)});
  ASSERT_TRUE(GetNextEvent(mDownMask, &press));
  // getmouse answers in the coordinates of the current port, while the event holds global ones, so
  // the port is set before the press is converted.
  SetPort(GetWindowPort(window_->ref()));
  Point expected = press.where, at{};
  GlobalToLocal(&expected);
  getmouse(&at);
  EXPECT_EQ((std::pair{at.h, at.v}), (std::pair{expected.h, expected.v}));
  EXPECT_FALSE(stilldown());
  DrainEvents();
}

TEST_F(ObjectTools, AKnobReleasedBeforePointerDownReturnsDoesNothingMore) {
  selectedbox(Rect{20, 20, 60, 60}, "g1");
  EXPECT_EQ(click(Point{60, 60}), 0);
  EXPECT_EQ(browse.sent, (Sent{"pointerDown g1"}));
  browse.sent.clear();
  // Objects dropped by the handler end the click too.
  browse.handlers["pointerDown"] = [] {
    mainglobals.dropflag = 1;
    return short(0);
  };
  EXPECT_EQ(drag(Point{60, 60}, Point{80, 90}), 0);
  // The knob was dragged 20 down, so the bottom would be 80 had the tool gone on after the
  // handler.
  EXPECT_EQ(at(cards_, 0).rect.bottom, 60);
}

TEST_F(ObjectTools, ProgressBarsKeepTheirHeightByTheirSizeCode) {
  for (const auto& [code, height] : {std::pair{0, 15}, std::pair{2, 20}}) {
    const SInt16 i = selectedbox(Rect{20, 20, 35, 120}, "bar", kProgressBar);
    at(cards_, i).flags |= spotflagthemecontrol;
    setTabOrArrowOrBtnSize(&at(cards_, i), SInt16(code));
    // The mouse asks for a height of 60. Only the width follows it; the height is 15 for size code
    // 0 and 20 for code 2.
    drag(Point{35, 120}, Point{80, 150});
    EXPECT_EQ(at(cards_, i).rect.bottom - at(cards_, i).rect.top, height);
    EXPECT_EQ(at(cards_, i).rect.right, 150);
    // Both bars use the same place, so the first is removed before the second is added.
    squashutil(cards_, i);
  }
}

TEST_F(ObjectTools, APopupMenuKeepsTheHeightOfItsControl) {
  const SInt16 i = selectedbox(Rect{20, 20, 40, 120}, "menu", 206);
  at(cards_, i).flags |= spotflagthemecontrol;
  at(cards_, i).textsize = 12;
  drag(Point{40, 120}, Point{90, 160});
  const Rect r = at(cards_, i).rect;
  EXPECT_EQ(r.right, 160);
  // The height comes from the control and not from this test, so it is held to a range here and
  // compared exactly after the second drag.
  EXPECT_GT(r.bottom - r.top, 10);
  EXPECT_LT(r.bottom - r.top, 40);
  const SInt16 height = SInt16(r.bottom - r.top);
  drag(Point{r.bottom, r.right}, Point{SInt16(r.bottom + 30), 170});
  EXPECT_EQ(at(cards_, i).rect.bottom - at(cards_, i).rect.top, height);
  // Done before the object is removed, since afterwards this index no longer refers to it.
  if (at(cards_, i).control) docontroldown(&at(cards_, i));
  squashutil(cards_, i);
}

TEST_F(ObjectTools, TheMovedEndOfALineBecomesItsStart) {
  const SInt16 i = add(cards_, styleline, Rect{20, 20, 60, 80}, "line");
  setlineends(at(cards_, i), Point{20, 20}, Point{60, 80});
  at(cards_, i).hilite = knobslineends;
  drag(Point{60, 80}, Point{90, 70});
  const spot& s = at(cards_, i);
  // The ends swap: 90,70 is stored as the start and the end that stayed, 20,20, as the end. Code
  // must not take the start for the point where the line was first drawn.
  EXPECT_EQ(linestart(s).v, 90);
  EXPECT_EQ(linestart(s).h, 70);
  EXPECT_EQ(lineend(s).v, 20);
  EXPECT_EQ(s.rect.bottom, 90);
  EXPECT_EQ(s.rect.right, 70);
  EXPECT_EQ(browse.sent, (Sent{"pointerDown line", "resizeGraphic line"}));
}

TEST_F(ObjectTools, ArcEndsReverseThePassedArcAndCoverTheWholeOval) {
  const SInt16 i = add(cards_, stylearc, Rect{0, 0, 100, 100}, "arc");
  setarcrect(at(cards_, i), Rect{0, 0, 100, 100});
  setarcangles(at(cards_, i), 0, 90);
  at(cards_, i).hilite = knobsarcends;
  // The end knob (at 90, the right) dragged past the start (the top) to 338: the arc runs the
  // other way, from 338 to 0, not 338 degrees round.
  mainglobals.dragspeed = 20;
  // The release at 0,30 is 50 above and 20 left of the centre 50,50, about 22 degrees before the
  // top: 360 - 22 = 338.
  drag(Point{50, 100}, Point{0, 30});
  EXPECT_EQ(startangle(at(cards_, i)), 338);
  EXPECT_EQ(arcangle(at(cards_, i)), 22);
  mainglobals.dragspeed = 0;
  // The end knob of a half oval taken round to the start, a quarter at a time: the whole oval.
  setarcangles(at(cards_, i), 90, 180);
  drag(Point{50, 0}, Point{0, 50});
  EXPECT_EQ(arcangle(at(cards_, i)), 270);
  drag(Point{0, 50}, Point{50, 100});
  EXPECT_EQ(startangle(at(cards_, i)), 90);
  // The end is back at the start angle, 90. Having grown from 270, the arc counts as 360 and not
  // as 0.
  EXPECT_EQ(arcangle(at(cards_, i)), 360);
}

TEST_F(ObjectTools, APolygonTurnsFromItsOwnPointsAndItsPointsMoveOneByOne) {
  const SInt16 i = add(cards_, stylepolygon, Rect{20, 20, 60, 80}, "poly");
  at(cards_, i).data = polygon({{20, 20}, {60, 33}, {47, 80}, {20, 20}});
  const auto same = [](const std::vector<Point>& a, const std::vector<Point>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Point p, Point q) {
             return p.v == q.v && p.h == q.h;
           });
  };
  const std::vector<Point> before = pointsof(at(cards_, i));
  // Out along the ray from the centre through the knob and back to its angle at every step: each
  // sample turns the untouched polygon by 0, which gives its points exactly.
  at(cards_, i).hilite = knobsrotation;
  mainglobals.dragspeed = 5;
  // The centre of the box is 40,50. The offset grows from -20,-30 to -40,-60, which is the same
  // direction, so the angle is unchanged.
  EXPECT_EQ(drag(Point{20, 20}, Point{0, -10}), 0);
  EXPECT_TRUE(same(pointsof(at(cards_, i)), before));
  at(cards_, i).hilite = knobsrotation;
  EXPECT_EQ(drag(Point{20, 20}, Point{20, 90}), 0);
  EXPECT_FALSE(same(pointsof(at(cards_, i)), before));
  EXPECT_EQ(browse.sent.back(), "resizeGraphic poly");
  mainglobals.dragspeed = 0;
  at(cards_, i).hilite = knobspoints;
  // The turn has moved the points, so the press is taken from the polygon as it is now. Point 2 is
  // neither the first nor the last, which lie on each other.
  drag(pointsof(at(cards_, i))[2], Point{100, 120});
  EXPECT_EQ(pointsof(at(cards_, i))[2].v, 100);
  // The rectangle is refitted to the points whenever one of them moves.
  EXPECT_EQ(at(cards_, i).rect.bottom, 100);
  EXPECT_EQ(at(cards_, i).rect.right, 120);
}

TEST_F(ObjectTools, RemovingAnObjectClosesItsSlotsAndMovesTheOnesAbove) {
  add(cards_, stylerectangle, Rect{0, 0, 10, 10}, "a");
  add(cards_, stylerectangle, Rect{0, 0, 10, 10}, "b");
  add(cards_, stylerectangle, Rect{0, 0, 10, 10}, "c");
  mainglobals.openfield = 2;
  mainglobals.openfieldspots = cards_;
  const SInt16 savedgraphic = mainglobals.selectedgraphic;
  mainglobals.selectedgraphic = 0;
  mainglobals.graphicspots = cards_;
  const SInt16 navigation = mainglobals.changecount;
  // Removing slot 0 moves the open field from 2 to 1 and ends the selection of the graphic, which
  // was the removed object itself. The higher changecount tells code that keeps an index across a
  // call that it may be out of date.
  squashutil(cards_, 0);
  EXPECT_EQ(countof<spot>(cards_), 2);
  EXPECT_EQ(mainglobals.openfield, 1);
  EXPECT_EQ(mainglobals.selectedgraphic, -1);
  EXPECT_EQ(mainglobals.changecount, navigation + 1);
  // Slot 1 is now the open field itself, so both its index and its list are cleared.
  squashutil(cards_, 1);
  EXPECT_EQ(mainglobals.openfield, -1);
  EXPECT_EQ(mainglobals.openfieldspots, nullptr);
  mainglobals.selectedgraphic = savedgraphic;
}

TEST_F(ObjectTools, NewObjectMessagesPassErrorsAndNothingMade) {
  add(cards_, 200, Rect{0, 0, 10, 10}, "b1");
  EXPECT_EQ(newmessage(cards_, kMadeNothing), 0);
  // Any other nonzero code is an error: it is passed on and no message is sent.
  EXPECT_EQ(newmessage(cards_, 37), 37);
  EXPECT_EQ(browse.sent, Sent{});
  EXPECT_EQ(newmessage(cards_, 0), 0);
  EXPECT_EQ(cardpaintmessage(cards_, kMadePaintGraphic), 0);
  EXPECT_EQ(cardpaintmessage(cards_, 0), 0);
  wind entry = mainglobals.current;
  EXPECT_EQ(sendnewspotmessage(&entry, cards_), 0);
  // In order: newmessage gives the first, a paint graphic the next two, the plain paint case
  // cardPaint, and sendnewspotmessage the last. newGraphic goes to a button here because the
  // result code picks the message, not the class of the object.
  EXPECT_EQ(browse.sent, (Sent{"newButton b1", "newGraphic b1", "openPaint b1", "cardPaint card", "newButton b1"}));
  const SInt16 locked = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  browse.sent.clear();
  EXPECT_EQ(newmessage(cards_, 0), 0);
  EXPECT_EQ(browse.sent, Sent{});
  mainglobals.lockmessages = locked;
}

TEST_F(ObjectTools, ClassToolsMoveTheirClassAndGrabAnyKnob) {
  add(cards_, 200, Rect{20, 20, 40, 80}, "b1");
  add(cards_, 300, Rect{60, 20, 90, 80}, "f1");
  mainglobals.current.tool = toolfield;
  EXPECT_EQ(drag(Point{30, 30}, Point{35, 40}), 0);
  // The press at 30,30 is on the button, which the field tool passes over, so the card gets the
  // click.
  EXPECT_EQ(browse.sent, (Sent{"cardClick card"}));
  browse.sent.clear();
  EXPECT_EQ(drag(Point{70, 30}, Point{75, 40}), 0);
  EXPECT_EQ(browse.sent, (Sent{"pointerDown f1", "dragField f1"}));
  // The drag goes 5 down, from 60 to 65. The field had no knobs before the press, so one drag both
  // picks and moves it.
  EXPECT_EQ(at(cards_, 1).rect.top, 65);
  // The field tool resizes a selected button by its knob.
  browse.sent.clear();
  at(cards_, 0).hilite = knobscorners;
  EXPECT_EQ(drag(Point{40, 80}, Point{50, 100}), 0);
  EXPECT_EQ(browse.sent, (Sent{"pointerDown b1", "resizeButton b1"}));
  EXPECT_EQ(at(cards_, 0).rect.right, 100);
}

}  // namespace
