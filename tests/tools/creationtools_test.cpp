// The creation tools through scripted clicks and drags: the shapes, buttons, fields and text
// graphics they make, their ids and control defaults, the polygon guard and what makes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/clipboard/textclipboard.h"
#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "platform/gui/theme/metrics.h"
#include "render/spotfields.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/tools/browsefixture.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"
#include "tools/creategraphics.h"
#include "tools/graphkey.h"
#include "tools/newpolygon.h"
#include "tools/simulatedmouse.h"
#include "tools/textgraphics.h"
#include "tools/tooldispatch.h"
#include "values/runtime.h"

namespace {

using Sent = std::vector<std::string>;
// Makes objects with simulated presses and checks the records that land in the card's list. drag()
// and click() go through toolcommand, last() then reads the newest record, and browse.sent holds
// the messages sent on the way. The paint settings in mainglobals are shared state: SetUp gives
// them values that the tests look for in the new objects, and TearDown closes an open text graphic
// before it restores them. A Point is written v first, so this press and release span the
// rectangle with top 40, left 40, bottom 100 and right 140.
constexpr Point kPress{40, 40}, kRelease{100, 140};

class CreationTools : public BrowseInput {
 protected:
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    savedpaint_ = mainglobals.paint;
    mainglobals.paint.filled = 1;
    mainglobals.paint.showpen = 1;
    mainglobals.paint.penwidth = mainglobals.paint.penheight = 1;
    // A fill of 3 differs from the 255 of a default object, so a shape shows where its colour came
    // from.
    mainglobals.paint.fillfore = 3;
    mainglobals.paint.fillchosen = 1;
    mainglobals.paint.textsize = 12;
    mainglobals.paint.textalign = -2;
    mainglobals.polygonguard = 0;
    mainglobals.selectedgraphic = -1;
    installtexthooks();
    // Closing the text graphic belongs to field editing, whose module these tests do not link.
    savedclose_ = cardchangehooks.putdowngraph;
    cardchangehooks.putdowngraph = [](Boolean* wasopen) {
      *wasopen = mainglobals.selectedgraphic >= 0;
      // Skipped when no record exists, so the hook can run with nothing open, as it does in
      // TearDown after most tests.
      if (mainglobals.graphicrec) TXDispose(mainglobals.graphicrec);
      mainglobals.graphicrec = nullptr;
      mainglobals.selectedgraphic = -1;
      mainglobals.graphicspots = nullptr;
    };
  }
  void TearDown() override {
    Boolean wasopen = false;
    // Runs before the real hook is put back, so a text graphic that a test left open gives up its
    // record here and does not reach the next test.
    cardchangehooks.putdowngraph(&wasopen);
    cardchangehooks.putdowngraph = savedclose_;
    mainglobals.theevent.modifiers = 0;
    mainglobals.paint = savedpaint_;
    mainglobals.polygonguard = 0;
    BrowseInput::TearDown();
  }
  // Clears the polygon guard after the command; otherwise a polygon made in one pass of a loop
  // would block the drag of the next. click() does not do this, so a test that clicks with a
  // polygon tool has to clear the guard itself.
  SInt32 drag(SInt16 tool, Point from, Point to, UInt16 modifiers = 0) {
    const SInt32 result = toolcommand(tool, senderdrag, from, to, modifiers);
    mainglobals.polygonguard = 0;  // as a null event between the commands would
    return result;
  }
  SInt32 click(SInt16 tool, Point at) { return toolcommand(tool, senderclick, at, at, mainglobals.theevent.modifiers); }
  long count() const { return countof<spot>(cards_); }
  // Needs at least one object, as an empty list would give index -1. The reference is to the
  // record in the list, so take it again after a call that may add objects.
  const spot& last() { return at(cards_, SInt16(count() - 1)); }
  static bool hasproperty(const spot& s, const std::string& name) {
    if (s.userprops == nullptr) return false;
    for (long i = 0; i < countof<uprop>(s.userprops); ++i) {
      // The name is held without a length byte or terminator, so the size of its handle gives its
      // length. Entries without a name are passed over.
      const Handle held = recordsof<uprop>(s.userprops)[i].name;
      if (held && std::string(*held, size_t(GetHandleSize(held))) == name) return true;
    }
    return false;
  }
  static std::vector<Point> points(const spot& s) {
    const auto* poly = reinterpret_cast<const MacPolygon*>(*s.data);
    // A polygon stores no point count. It follows from polySize, which counts bytes with the
    // header: a size of 22 gives (22 - 10) / 4 = 3 points.
    const size_t n = (poly->polySize - kPolygonHeaderSize) / sizeof(Point);
    return {poly->polyPoints, poly->polyPoints + n};
  }
  static void expectrect(const Rect& r, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
  }

  paintsettings savedpaint_{};
  void (*savedclose_)(Boolean*) = nullptr;
};

TEST_F(CreationTools, EachDrawToolMakesItsShapeFromTheDrag) {
  struct made {
    // word70 and word72 are compared with textfont and textsize, which graphics use for values of
    // their shape: 15 and 15 for the rectangles and the oval, and for the arc 0 and 90, the same
    // as its start and extent.
    SInt16 tool, type, word70, word72;
    Rect rect;
  } const cases[] = {
      {203, stylerectangle, 15, 15, {40, 40, 100, 140}},
      {204, styleroundrect, 15, 15, {40, 40, 100, 140}},
      {205, styleoval, 15, 15, {40, 40, 100, 140}},
      {202, styleline, 0, 0, {40, 40, 100, 140}},
      {201, styleline, 0, 0, {40, 40, 40, 140}},  // constrained: horizontal, the larger part
      {207, stylearc, 0, 90, {40, 40, 100, 140}},
  };
  for (const made& c : cases) {
    SCOPED_TRACE(c.tool);
    // Emptied in each pass because the check at the end compares the whole list with a single
    // message.
    browse.sent.clear();
    EXPECT_EQ(drag(c.tool, kPress, kRelease), 0);
    const spot& s = last();
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(s.spotclass, classgraphic);
    EXPECT_EQ(s.flags, 0x8000001u);
    // A new graphic is left selected, and a line gets another knob layout than the other shapes.
    EXPECT_EQ(s.hilite, c.type == styleline ? 3 : 1);
    EXPECT_EQ(s.textfont, c.word70);
    EXPECT_EQ(s.textsize, c.word72);
    EXPECT_EQ(fillfore(s), 3);  // the drawing settings, not the defaults
    expectrect(s.rect, c.rect.top, c.rect.left, c.rect.bottom, c.rect.right);
    if (c.type == styleline) {
      EXPECT_EQ(linestart(s).v, 40);
      EXPECT_EQ(lineend(s).h, 140);
      EXPECT_EQ(lineend(s).v, c.rect.bottom);
    }
    EXPECT_EQ(browse.sent, (Sent{"newGraphic ?"}));
  }
}

TEST_F(CreationTools, ShiftSquaresTheRectangleAtThePressCorner) {
  // The drag goes 60 up and 100 to the left. Shift reduces both to the smaller, 60, and the press
  // corner stays: top is 100 - 60 = 40 and left is 140 - 60 = 80.
  EXPECT_EQ(drag(203, Point{100, 140}, Point{40, 40}, shiftKey), 0);
  expectrect(last().rect, 40, 80, 100, 140);
}

TEST_F(CreationTools, AQuarterArcStartsByTheDirectionOfTheDrag) {
  struct arc {
    Point to;
    SInt16 start;
    // The ellipse is twice as high and wide as the drag and is centred on the row of the release
    // and the column of the press. For a release at 100,140 the centre is 100,40, the height 2 *
    // 60 and the width 2 * 100, which gives 40, -60, 160, 140. Angles run clockwise from the top,
    // so this quarter goes from the press at 0 to the release at 90.
    Rect ellipse;
  } const cases[] = {
      {{100, 140}, 0, {40, -60, 160, 140}},
      {{10, 140}, 90, {-20, -60, 40, 140}},
      {{10, 10}, 180, {-20, 10, 40, 70}},
      {{100, 10}, 270, {40, 10, 160, 70}},
  };
  for (const arc& c : cases) {
    SCOPED_TRACE(c.start);
    ASSERT_EQ(drag(207, kPress, c.to), 0);
    EXPECT_EQ(startangle(last()), c.start);
    EXPECT_EQ(arcangle(last()), 90);
    const Rect e = arcrect(last());
    expectrect(e, c.ellipse.top, c.ellipse.left, c.ellipse.bottom, c.ellipse.right);
  }
}

TEST_F(CreationTools, NewIdsFollowTheHighestOfTheListButNeverGoBelow100) {
  EXPECT_EQ(newspotid(cards_), 100u);
  // The higher id is planted first, so the newest object has 120 and the next id, 151, can only
  // come from a search of the whole list.
  for (UInt32 id : {150u, 120u}) at(cards_, add(cards_, stylerectangle, Rect{}, "g")).id = id;
  EXPECT_EQ(newspotid(cards_), 151u);
  Handle other = NewHandle(0);
  // Here the highest plus one would be 8, which is raised to 100.
  at(other, add(other, stylerectangle, Rect{}, "g")).id = 7;
  EXPECT_EQ(newspotid(other), 100u);
  DisposeHandle(other);
  EXPECT_EQ(drag(205, kPress, kRelease), 0);
  EXPECT_EQ(last().id, 151u);
}

TEST_F(CreationTools, AClickMakesNothingButAFlatLineIsKept) {
  EXPECT_EQ(click(203, Point{50, 50}), 0);
  EXPECT_EQ(drag(203, Point{50, 50}, Point{50, 50}), 0);
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(browse.sent.empty());
  // The drag goes 40 across and 0 down. The box has no height, yet the line has a length and is
  // kept.
  EXPECT_EQ(drag(202, Point{50, 50}, Point{50, 90}), 0);
  ASSERT_EQ(count(), 1);
  expectrect(last().rect, 50, 50, 50, 90);
}

TEST_F(CreationTools, PolygonsOfADragCloseByTheFillSwitchAndAClickGivesNone) {
  for (SInt16 filled : {1, 0}) {
    mainglobals.paint.filled = filled;
    ASSERT_EQ(drag(206, kPress, kRelease), 0);
    const std::vector<Point> p = points(last());
    // With fill on, the polygon is closed by repeating the press point: 40,40 then 100,140 then
    // 40,40. With fill off it ends at the release and has two points.
    ASSERT_EQ(p.size(), filled ? 3u : 2u);
    EXPECT_EQ(p[1].v, 100);
    EXPECT_EQ(p[1].h, 140);
    EXPECT_EQ(p.back().h, filled ? 40 : 140);
    expectrect(last().rect, 40, 40, 100, 140);
  }
  const long made = count();
  EXPECT_EQ(click(206, kPress), kNoPolygon);
  // Cleared by hand after click(), so that the next refusal can come only from the shape of the
  // drag and not from the guard.
  mainglobals.polygonguard = 0;
  EXPECT_EQ(drag(206, kPress, Point{40, 140}), kNoPolygon);  // all on one line
  EXPECT_EQ(count(), made);
}

TEST_F(CreationTools, ThePolygonGuardStopsTheClickAfterAPolygonUntilANullEvent) {
  // Calls handletools directly, since drag() would clear the guard between the two calls. Both
  // return 0, so the object count is what tells that the second made nothing.
  mainglobals.current.tool = 401;
  mainglobals.simulatedclick = 1;
  EXPECT_EQ(handletools(kPress, kRelease, senderdrag), 0);
  EXPECT_EQ(handletools(kPress, kRelease, senderdrag), 0);
  mainglobals.simulatedclick = 0;
  ASSERT_EQ(count(), 1);
  EXPECT_EQ(last().type, stylepolygonbutton);
  EXPECT_EQ(points(last()).size(), 3u);  // a polygon button is always closed
  EXPECT_EQ(mainglobals.polygonguard, 1);
}

TEST_F(CreationTools, PolygonsStopBeforeTheirSizeWordOverflows) {
  PolyHandle poly = startpolygon(Point{0, 0});
  ASSERT_NE(poly, nullptr);
  // Counts the points appended. The first of them, 0,0, repeats the start point and is still
  // taken.
  SInt16 n = 0;
  while (appendpoint(poly, Point{SInt16(n % 100), SInt16(n / 100)})) ++n;
  // With 10 header bytes and 4 for a point, at most 8189 points fit: 10 + 4 * 8189 = 32766, and
  // one more would pass the largest signed 16-bit size.
  EXPECT_LE((*poly)->polySize, 32767);
  EXPECT_FALSE(polygonhasroom(poly));
  // startpolygon already put in the press point, hence one more than was appended.
  EXPECT_EQ(polygonpointcount(poly), 1 + n);
  DisposeHandle(reinterpret_cast<Handle>(poly));
}

TEST_F(CreationTools, NewControlsGetTheirDefaultValues) {
  struct control {
    // Controls with a maximum of 100 start in the middle, at 50, and the others start at 0. Tool
    // 410 is the one in this table that gets tick marks.
    SInt16 tool, type, value, maximum, ticks;
  } const cases[] = {
      {410, 209, 50, 100, 5}, {413, 212, 0, 1, 0}, {420, 219, 0, 1, 0}, {414, 213, 50, 100, 0},
      {415, 214, 50, 100, 0}, {417, 216, 50, 100, 0}, {418, 217, 50, 100, 0}, {419, 218, 0, 0, 0},
  };
  for (const control& c : cases) {
    SCOPED_TRACE(c.tool);
    ASSERT_EQ(drag(c.tool, kPress, kRelease), 0);
    const spot& s = last();
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(spotcontrolvalue(s), c.value);
    EXPECT_EQ(spotcontrolminimum(s), 0);
    EXPECT_EQ(spotcontrolmaximum(s), c.maximum);
    EXPECT_EQ(spottickcount(s), c.ticks);
    EXPECT_NE(s.flags & 0x200000u, 0u);
  }
}

TEST_F(CreationTools, ButtonToolsMakeTheirStylesWithTheirItemProperties) {
  // This tool returns 0 as the others do but makes no object, so it is checked apart from the
  // table, while the list is still empty.
  EXPECT_EQ(drag(409, kPress, kRelease), 0);
  EXPECT_EQ(count(), 0);
  struct button {
    SInt16 tool, type;
    const char* property;
    SInt16 textsize;
  } const cases[] = {
      {400, 200, "", 12}, {402, 201, "", 0},           {427, 200, "", 12},           {422, 221, "", 12},           {406, 206, "popupData", 0},
      {407, 222, "popupData", 0}, {411, 210, "tabData", 0}, {430, 230, "segmentData", 0}, {429, 229, "", 12},
      {424, 224, "", 12},         {428, 228, "", 12},
  };
  for (const button& c : cases) {
    SCOPED_TRACE(c.tool);
    browse.sent.clear();
    ASSERT_EQ(drag(c.tool, kPress, kRelease), 0);
    const spot& s = last();
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(s.spotclass, classbutton);
    EXPECT_EQ(s.textsize, c.textsize);
    EXPECT_EQ(textalign(s), 1);
    EXPECT_NE(s.script, nullptr);
    // All three names are looked up in every button, so a property meant for another style fails
    // too; a row that names none expects none. The std::string makes the comparison one of text
    // and not of pointers.
    for (const char* p : {"popupData", "tabData", "segmentData"}) EXPECT_EQ(hasproperty(s, p), p == std::string(c.property));
    EXPECT_EQ(browse.sent, (Sent{"newButton ?"}));
  }
}

TEST_F(CreationTools, OptionDragsButtonsAtTheirDefaultSizeCentredOnTheMouse) {
  SInt32 checkbox = 0;
  GetThemeMetric(kThemeMetricCheckBoxHeight, &checkbox);
  ASSERT_EQ(drag(404, kPress, kRelease, optionKey), 0);
  // The button is centred on the release at 100,140: a width of 100 gives 90 to 190. Halving drops
  // the remainder of an odd height, so the bottom is counted from the top: a height of 19 gives 91
  // to 110.
  const SInt16 top = SInt16(100 - checkbox / 2);
  expectrect(last().rect, top, 90, SInt16(top + checkbox), 190);
  // These tools keep the dragged rectangle even with the option key held.
  for (SInt16 tool : {425, 426, 428, 429, 430, 427}) {
    SCOPED_TRACE(tool);
    ASSERT_EQ(drag(tool, kPress, kRelease, optionKey), 0);
    expectrect(last().rect, 40, 40, 100, 140);
  }
}

// The paint tools' default black is not a new graphic's fill: until the fill colours are chosen
// a new shape is filled white.
TEST_F(CreationTools, UntilTheFillColoursAreChosenANewShapeIsFilledWhite) {
  // Undoes the fill colour and the chosen mark that SetUp had set.
  lowreset();
  ASSERT_EQ(drag(203, kPress, kRelease), 0);
  EXPECT_EQ(fillfore(last()), 0);
  EXPECT_EQ(fillback(last()), 255);
  EXPECT_EQ(penfore(last()), 255);
}

TEST_F(CreationTools, FieldToolsMakeUnselectedFieldsOfTheirKind) {
  mainglobals.paint.fillfore = 9;
  struct field {
    SInt16 tool, type;
  } const cases[] = {{500, 300}, {501, 301}, {502, 302}, {503, 303}};
  for (const field& c : cases) {
    SCOPED_TRACE(c.tool);
    browse.sent.clear();
    ASSERT_EQ(drag(c.tool, kPress, kRelease), 0);
    const spot& s = last();
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(s.spotclass, classfield);
    EXPECT_EQ(s.hilite, 0);
    EXPECT_EQ(s.flags & 0x2100000u, 0x2100000u);
    EXPECT_FALSE(showpen(s));
    EXPECT_EQ(fillfore(s), 255);  // defaultspot's colours, not the drawing settings
    EXPECT_NE(s.data, nullptr);
    EXPECT_EQ(browse.sent, (Sent{"newField ?"}));
  }
  browse.sent.clear();
  const long made = count();
  // This drag covers 15 by 15 pixels, too little for a field, so neither an object nor a message
  // results.
  EXPECT_EQ(drag(500, kPress, Point{55, 55}), 0);
  EXPECT_EQ(count(), made);
  EXPECT_TRUE(browse.sent.empty());
}

TEST_F(CreationTools, TheCommandKeyMakesRectanglesOverExistingObjects) {
  // Covers the whole drag, so the press at 40,40 lands on an existing object. With the command key
  // the tools make a new one there all the same.
  add(cards_, stylerectbutton, Rect{30, 30, 120, 160}, "b");
  struct rectangle {
    SInt16 tool, type;
  } const cases[] = {{602, 300}, {603, 200}, {604, 100}};
  for (const rectangle& c : cases) {
    SCOPED_TRACE(c.tool);
    ASSERT_EQ(drag(c.tool, kPress, kRelease, cmdKey), 0);
    EXPECT_EQ(last().type, c.type);
    expectrect(last().rect, 40, 40, 100, 140);
  }
}

TEST_F(CreationTools, MakingAnObjectLeavesTypedKeysQueued) {
  // Emptied first, so the key found at the end can only be the one posted here.
  FlushEvents(everyEvent, 0);
  PostEvent(keyDown, 'k');
  ASSERT_EQ(drag(203, kPress, kRelease), 0);
  EventRecord key{};
  EXPECT_TRUE(GetNextEvent(keyDownMask, &key));
  EXPECT_EQ(key.message & charCodeMask, UInt32('k'));
}

TEST_F(CreationTools, ATextGraphicOpensOneLineHighAndGrowsWithItsLines) {
  ASSERT_EQ(drag(200, kPress, kRelease), 0);
  ASSERT_EQ(count(), 1);
  const spot& made = last();
  EXPECT_EQ(made.type, styletext);
  EXPECT_EQ(made.flags, 0x8100001u);
  EXPECT_EQ(browse.sent, (Sent{"newGraphic ?"}));
  ASSERT_EQ(mainglobals.selectedgraphic, 0);
  ASSERT_NE(mainglobals.graphicrec, nullptr);
  EXPECT_EQ(made.rect.left, 40);
  EXPECT_EQ(made.rect.right, 140);
  // The sides follow the drag, but its height is not used: the box is one line high and lies
  // around the release at 100.
  EXPECT_LT(made.rect.top, 100);
  EXPECT_GT(made.rect.bottom, 100);
  const SInt16 oneline = SInt16(made.rect.bottom - made.rect.top);
  graphkey('H');
  graphkey('i');
  // Measured again after typing, as this and not the height at opening is what the backspace below
  // must restore exactly.
  const SInt16 typed = SInt16(last().rect.bottom - last().rect.top);
  graphkey(13);
  const SInt16 grown = SInt16(last().rect.bottom - last().rect.top);
  EXPECT_GT(grown, typed);
  EXPECT_LE(grown, 2 * oneline + 4);
  // H, i and the return, which counts as a character of the text.
  EXPECT_EQ(TXGetTextLength(mainglobals.graphicrec), 3);
  graphkey(8);
  EXPECT_EQ(last().rect.bottom - last().rect.top, typed);
}

// Cut, copy and paste reach the open text graphic before any field, and refit it to its text.
TEST_F(CreationTools, TheOpenTextGraphicIsCutAndPastedAndRefitted) {
  ASSERT_EQ(drag(200, kPress, kRelease), 0);
  graphkey('a');
  const SInt16 oneline = SInt16(last().rect.bottom - last().rect.top);
  graphkey(13);
  graphkey('b');
  const SInt16 twolines = SInt16(last().rect.bottom - last().rect.top);
  TXHandle rec = mainglobals.graphicrec;
  TXSetSelection(0, 0, rec);
  EXPECT_EQ(textcut(), 0);  // nothing selected: the next target's turn
  // The text is a, return, b. Selecting 1 to 3 takes the return and the b, so the cut leaves one
  // character on one line.
  TXSetSelection(1, 3, rec);
  EXPECT_EQ(textcopy(), 1);
  EXPECT_EQ(textcut(), 1);
  EXPECT_EQ(TXGetTextLength(rec), 1);
  EXPECT_EQ(last().rect.bottom - last().rect.top, oneline);
  short pasted = 0;
  // Paste returns an error code and reports through its argument whether the graphic took the
  // text; cut, copy and clear return 1 when they have acted.
  EXPECT_EQ(textpaste(&pasted, 1), 0);
  EXPECT_EQ(pasted, 1);
  EXPECT_EQ(TXGetTextLength(rec), 3);
  EXPECT_EQ(last().rect.bottom - last().rect.top, twolines);
  TXSetSelection(0, 3, rec);
  EXPECT_EQ(textclear(), 1);
  EXPECT_EQ(TXGetTextLength(rec), 0);
}

TEST_F(CreationTools, AClickBesideAnOpenTextGraphicClosesItAndMakesNone) {
  ASSERT_EQ(drag(200, kPress, kRelease), 0);
  ASSERT_GE(mainglobals.selectedgraphic, 0);
  browse.sent.clear();
  // The point is outside the box, whose right side is 140. The click is used up by closing the
  // graphic and does not open another.
  EXPECT_EQ(click(200, Point{200, 250}), 0);
  EXPECT_EQ(mainglobals.selectedgraphic, -1);
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(browse.sent.empty());
  // Two pixels below the top and between the sides 40 and 140, so inside the existing graphic.
  EXPECT_EQ(click(200, Point{SInt16(last().rect.top + 2), 50}), 0);  // a click on it opens it again
  EXPECT_EQ(mainglobals.selectedgraphic, 0);
}

}  // namespace
