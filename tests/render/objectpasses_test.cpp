// The object passes: draw modes by tool, what each pass draws and skips, the inline shapes'
// pixels, the renderer table, and what the dispatcher restores after a renderer.
#include "render/objectpasses.h"

#include <gtest/gtest.h>

#include "fields/fieldroutes.h"
#include "pipelinedoubles.h"
#include "pipelinefixture.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "shell/globals.h"
#include "values/runtime.h"

namespace {

constexpr UInt32 kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

// Every test here starts from a freshly cleared globals record, because the passes read the tool,
// the open field and the colour table from shared globals, and whatever one test left there would
// change what the next one draws.
class ObjectPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    mainglobals = globalrecord{};
    // Zero is a valid object index: the open field test sets openfield to 0 to name the first
    // object. A cleared record would therefore name that object in each of these globals, so they
    // are moved to -1 for none.
    mainglobals.openfield = mainglobals.paintindex = mainglobals.selectedgraphic = mainglobals.drawspotindex = -1;
    mainglobals.colourdrawing = 1;
    resetpipelinedoubles();
  }
  // The whole card drawn on white.
  void draw(CardWindow& w) {
    w.update();
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    w.paint(white);
    // backspot is handed no port, so the window's port has to be made current before the call.
    SetPort(GetWindowPort(w.window));
    backspot(0);
  }
};

// Builds a 20 by 20 rectangle with neither fill nor frame, then overwrites type and class, so that
// cases made with it differ only in the two values that choose the renderer.
spot styled(SInt16 style, SInt16 spotclass = classbutton) {
  spot s = rectgraphic(Rect{10, 10, 30, 30}, false, false);
  s.type = style;
  s.spotclass = spotclass;
  return s;
}

TEST(DrawMode, FollowsTheTool) {
  // Tools 600 to 604 count down from mode 4 to 0, so 602 gives 604 - 602 = 2. Editing the
  // background lifts 601 from 3 to 4. Tools outside that range give 3, and 700 shows that the
  // background flag does not change this.
  const struct { SInt16 tool, editingbackground, mode; } cases[] = {
      {600, 0, 4}, {601, 0, 3}, {601, 1, 4}, {602, 0, 2}, {603, 0, 1}, {604, 0, 0}, {100, 0, 3}, {700, 1, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(drawmodefortool(c.tool, c.editingbackground), c.mode) << c.tool;
}

TEST_F(ObjectPasses, TheCardsObjectsLieOverTheBackgroundsAndTheLastOnTop) {
  CardWindow w(100, 100, 100, 100);
  w.setspots(false, {rectgraphic(Rect{0, 0, 50, 50}, true, false, red)});
  w.setspots(true, {rectgraphic(Rect{20, 20, 60, 60}, true, false, blue),
                    rectgraphic(Rect{40, 40, 80, 80}, true, false, black)});
  draw(w);
  // Each point lies under one more object than the last: (10, 10) only under the red one, (30, 30)
  // under red and blue, (45, 45) under all three. The colour found is that of the topmost object.
  EXPECT_EQ(w.pixel(10, 10), kRed);
  EXPECT_EQ(w.pixel(30, 30), kBlue);
  EXPECT_EQ(w.pixel(45, 45), kBlack);
}

TEST_F(ObjectPasses, ThePassesDrawWithTheWindowsTablesAndGiveTheProgramsTableBack) {
  CardWindow w(60, 60, 60, 60);
  w.setspots(true, {rectgraphic(Rect{0, 0, 50, 50}, true, false, red)});
  // With no current table set beforehand, the red pixel depends on the passes bringing in the
  // window's own table, and the null afterwards shows that the earlier value was put back.
  mainglobals.currentclut = nullptr;
  draw(w);
  EXPECT_EQ(w.pixel(25, 25), kRed);
  EXPECT_EQ(mainglobals.currentclut, nullptr);
}

TEST_F(ObjectPasses, AnInvisibleObjectShowsOnlyWhereTheWindowShowsInvisibleObjects) {
  CardWindow w(100, 100, 100, 100);
  w.setspots(false, {rectgraphic(Rect{0, 0, 50, 50}, true, false, red)});
  // It covers exactly the same rectangle as the red background object, so the pixel at (25, 25)
  // tells whether the hidden object was drawn: red if skipped, blue if not.
  spot hidden = rectgraphic(Rect{0, 0, 50, 50}, true, false, blue);
  hidden.flags = 0;
  w.setspots(true, {hidden});
  draw(w);
  EXPECT_EQ(w.pixel(25, 25), kRed);
  w.entry.sheetattached = windflagshowinvisible;
  draw(w);
  EXPECT_EQ(w.pixel(25, 25), kBlue);
}

TEST_F(ObjectPasses, AnEdgelessRectangleShowsAGrayOutlineOnlyToTheGraphicTool) {
  CardWindow w(60, 60, 60, 60);
  w.setspots(true, {rectgraphic(Rect{10, 10, 30, 30}, false, false)});
  w.entry.tool = 604;
  draw(w);
  // The gray is a checkerboard in which a pixel is black when h + v is even: (10, 10) sums to 20
  // and is black, (11, 10) sums to 21 and is white. The right and bottom edges are sampled at 29
  // because a Rect's right and bottom coordinates lie just outside it.
  for (const auto& [h, v] : {std::pair{10, 10}, {11, 10}, {29, 15}, {20, 29}, {10, 13}})
    EXPECT_EQ(w.pixel(h, v), (h + v) % 2 == 0 ? kBlack : kWhite) << h << "," << v;
  EXPECT_EQ(w.pixel(20, 20), kWhite);

  w.entry.tool = toolbrowse;
  draw(w);
  EXPECT_EQ(w.pixel(10, 10), kWhite);

  w.entry.tool = 604;
  // A white fill on white paper leaves the outline as the only thing that could darken (10, 10), a
  // point that was black in the first part of the test.
  w.setspots(true, {rectgraphic(Rect{10, 10, 30, 30}, true, false, white)});
  draw(w);
  EXPECT_EQ(w.pixel(10, 10), kWhite);  // filled: never outlined
}

TEST_F(ObjectPasses, EditingTheBackgroundDrawsNoCardObject) {
  CardWindow w(60, 60, 60, 60);
  // The object is filled and covers (20, 20), so a white pixel there means that the card's pass
  // was left out.
  w.setspots(true, {rectgraphic(Rect{10, 10, 30, 30}, true, false)});
  w.entry.editingbackground = 1;
  draw(w);
  EXPECT_EQ(w.pixel(20, 20), kWhite);
}

TEST_F(ObjectPasses, AFramedAndFilledXorRectangleInvertsEachPixelOnce) {
  CardWindow w(20, 20, 20, 20);
  spot s = rectgraphic(Rect{5, 5, 10, 10}, true, true);
  // Two 3 pixel edges overlap in a 5 pixel square, so the frame alone covers all of it. Filling
  // and then framing in xor would invert each pixel twice and leave the square white.
  s.penwidth = s.penheight = 3;
  s.word54 = 2;  // srcXor
  w.setspots(true, {s});
  draw(w);
  for (int v = 0; v < 20; ++v)
    for (int h = 0; h < 20; ++h)
      EXPECT_EQ(w.pixel(h, v), h >= 5 && h < 10 && v >= 5 && v < 10 ? kBlack : kWhite) << h << "," << v;
}

TEST_F(ObjectPasses, EachStyleGoesToItsRenderer) {
  // Each expected string is the call as the doubles record it. The renderer's name comes first
  // and, except for drawspot, the style follows it.
  const struct { SInt16 style, spotclass; const char* call; } cases[] = {
      {102, 0, "LowDrawOvalGrc 102 3 32"},    {104, 0, "LowDrawPolygonGrc 104 3 32"},
      {105, 0, "LowDrawPaintGrc 105 3 32"},   {106, 0, "LowDrawTextGrc 106 3 32"},
      {107, 0, "LowDrawArcGrc 107 3 32"},     {200, 1, "LowDrawRectBtn 200 3 32"},
      {202, 1, "LowDrawPolygonBtn 202 3 32"}, {201, 1, "DrawNewPushBtn 201 0"},
      {203, 1, "DrawNewCheckboxOrRadioBtn 203 0"}, {204, 1, "DrawNewCheckboxOrRadioBtn 204 0"},
      {211, 1, "DrawImageWellBtn 211 0"},     {230, 1, "DrawSegmentedBtn 230 0"},
      {300, 2, "LowDrawField 300 3 0"},       {303, 2, "LowDrawField 303 3 0"},
      {108, 0, "drawspot 0"},
  };
  for (const auto& c : cases) {
    CardWindow w(60, 60, 60, 60);
    spot s = styled(c.style, c.spotclass);
    if (c.style == 108) s.data = NewHandle(0);
    w.setspots(true, {s});
    // Cleared just before drawing, so that the count of one below covers this draw alone.
    resetpipelinedoubles();
    draw(w);
    EXPECT_EQ(pipeline.calls.size(), 1u) << c.style;
    // The size check above does not stop the test when it fails, and back() on an empty vector is
    // undefined.
    if (!pipeline.calls.empty()) {
      EXPECT_EQ(pipeline.calls.back(), c.call);
    }
    // The window was given a copy of the object that shares this handle, so it can be released
    // only once the drawing is done.
    if (s.data) DisposeHandle(s.data);
  }
  // No renderer is expected for these styles, and the object is passed over without a call.
  for (const SInt16 style : {208, 224, 227, 99, 400}) {
    CardWindow w(60, 60, 60, 60);
    w.setspots(true, {styled(style)});
    resetpipelinedoubles();
    draw(w);
    EXPECT_TRUE(pipeline.calls.empty()) << style;
  }
}

TEST_F(ObjectPasses, AListFieldWithoutItsListLoadsItFirst) {
  // A static can be counted up by a lambda without captures. It keeps its value between runs in
  // one process, hence the reset.
  static int loads;
  loads = 0;
  fieldhooks.forcelistload = [](spot*, short) -> OSErr {
    ++loads;
    return noErr;
  };
  CardWindow w(60, 60, 60, 60);
  w.setspots(true, {styled(302, classfield), styled(300, classfield)});
  draw(w);
  // The hook is global and would otherwise still be in place for later tests.
  fieldhooks.forcelistload = nullptr;
  // Both fields are drawn but just one load is counted: style 302 needs its list, 300 does not.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(callsnamed("LowDrawField").size(), 2u);
}

TEST_F(ObjectPasses, TheOpenFieldIsLeftToItsEditor) {
  CardWindow w(60, 60, 60, 60);
  w.setspots(true, {styled(300, classfield), styled(301, classfield)});
  mainglobals.openfield = 0;
  // An index means something only together with its list, so the open field is named by both.
  // Object 0 of this card is then skipped, and the one call left is for index 1.
  mainglobals.openfieldspots = w.entry.cardspots;
  draw(w);
  EXPECT_EQ(callsnamed("LowDrawField"), (std::vector<std::string>{"LowDrawField 301 3 1"}));
}

TEST_F(ObjectPasses, TheDispatcherPutsThePenBackAfterFocusedObjects) {
  CardWindow w(60, 60, 60, 60);
  spot oval = styled(102, classgraphic);
  oval.flags |= 0x10000000;
  spot push = styled(201);
  push.flags |= 0x10000000;
  w.setspots(true, {oval, push});
  // HidePen takes one off pnVis, and 0 is a visible pen. A hide left in place by either object
  // would show as a negative value at the end.
  pipeline.onshape = [](spot*) { HidePen(); };
  draw(w);
  EXPECT_EQ(GetWindowPort(w.window)->pnVis, 0);
  EXPECT_EQ(mainglobals.drawspotindex, -1);
}

TEST_F(ObjectPasses, AChangedObjectThatCannotBeRecordedIsLoggedAndDrawingGoesOn) {
  CardWindow w(60, 60, 60, 60);
  w.setspots(true, {styled(102, classgraphic), styled(107, classgraphic)});
  pipeline.onshape = [](spot* s) {
    if (s->type == 102) setdirtyflag(1);
  };
  draw(w);  // no project: changevir fails
  // The arc comes after the object that set the dirty flag, so its call shows that the loop was
  // not cut short. The name LowDraw matches both renderers by their common beginning.
  EXPECT_EQ(callsnamed("LowDraw"), (std::vector<std::string>{"LowDrawOvalGrc 102 3 32", "LowDrawArcGrc 107 3 32"}));
}

TEST_F(ObjectPasses, AGroupDrawnIntoAnotherPortIsBracketedByItsComments) {
  CardWindow w(60, 60, 60, 60);
  spot group = styled(108, classgraphic);
  group.data = NewHandle(0);
  w.setspots(true, {group});
  w.update();
  const GrafPtr port = GetWindowPort(w.window);
  SetPort(port);
  CQDProcs procs;
  SetStdCProcs(&procs);
  // Only the comment procedure is replaced, and it writes into the same list as the renderers, so
  // the order of comments and drawing can be compared in one go.
  procs.commentProc = [](SInt16 kind, SInt16, Handle) { pipeline.calls.push_back("comment " + std::to_string(kind)); };
  SetPortGrafProcs(port, &procs);
  mainglobals.portdrawing = 1;
  mainglobals.portdrawrect = Rect{0, 0, 60, 60};
  lowdrawspots(3, w.entry.cardspots, 0, port->visRgn, 0);
  mainglobals.portdrawing = 0;
  // procs lives on this function's stack, so the port must let go of it before the test returns.
  SetPortGrafProcs(port, nullptr);
  DisposeHandle(group.data);
  // The comments nest: 130 and 131 enclose 140 and 141, which in turn enclose the group's drawing.
  EXPECT_EQ(pipeline.calls,
            (std::vector<std::string>{"comment 130", "comment 140", "drawspot 0", "comment 141", "comment 131"}));
}

}  // namespace
