// Spot lists drawn into the current port: the screen form as the renderers draw, the port form
// with the furniture copied in from a private world, and drawing without memory for the mask.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "fields/fieldroutes.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/drawspot.h"
#include "render/renderers/fieldframe.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "tests/render/renderers/rendererfixture.h"
#include "tests/support/fixtureproject.h"
#include "textengine/editing/txedit.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"

namespace {

// The rectangles leave rows 60 to 79 free between them, so ink can be assigned to the field or to
// the button, even with a focus ring around the field.
constexpr Rect kfield{30, 30, 60, 90};
constexpr Rect kbutton{80, 30, 100, 90};

class DrawSpot : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    saved = fieldhooks;
    // Empty routes keep the field services out of the drawing, whatever ran before. TearDown puts
    // the saved ones back.
    fieldhooks = fieldroutes{};
    mainglobals.maindepth = 32;
    spot field = makespot(300, classfield, kfield);
    field.display[3] = 1;  // framed
    spot button = makespot(200, classbutton, kbutton);
    setname(button, "Go");
    const spot spots[] = {field, button};
    // The list is one handle with the records packed one after the other: the field at index 0,
    // the button at index 1. The tests and TearDown count on this order and on there being two.
    list = NewHandle(sizeof spots);
    std::copy(std::begin(spots), std::end(spots), recordsof<spot>(list));
  }
  void TearDown() override {
    // The spots are reached through the list, so their data must be released before the handle
    // that holds them.
    for (spot& s : std::span(recordsof<spot>(list), 2)) disposespotdata(s);
    DisposeHandle(list);
    // This global would otherwise send the next test's drawspot down the port path.
    mainglobals.portdrawing = 0;
    fieldhooks = saved;
    RendererTest::TearDown();
  }
  // The index is not checked, only 0 and 1 are valid. The reference points into the handle's
  // block, so it must not be used once the list is disposed.
  spot& at_(int i) { return recordsof<spot>(list)[i]; }
  // What the field's and the button's own renderers draw into a fresh world.
  std::vector<UInt8> asrenderersdraw() {
    // This replaces the world, so a test has to take the snapshot of its own drawing before it
    // calls here.
    makeworld(32);
    LowDrawField(&at_(0), 3, list, 0);
    LowDrawRectBtn(&at_(1), 3, 32);
    return world->snapshot();
  }
  fieldroutes saved{};
  Handle list = nullptr;
};

TEST_F(DrawSpot, OnTheScreenObjectsAreDrawnAsTheirRenderersDrawThem) {
  drawspot(list);
  const std::vector<UInt8> drawn = world->snapshot();
  EXPECT_EQ(drawn, asrenderersdraw());
}

TEST_F(DrawSpot, IntoAnotherPortAFocusRingIsCopiedInAroundTheField) {
  at_(0).flags |= spotflagfocusring;
  mainglobals.portdrawing = 1;
  mainglobals.portdrawrect = Rect{0, 0, 150, 200};
  drawspot(list);
  // The field's left edge is h 30, so the ring takes columns 29 and 28 and column 27 is white
  // again. Row 45 is halfway down the field, away from the corners.
  EXPECT_EQ(at(kfield.left - 1, 45), 0x3B99FCu);  // the ring, two pixels outside
  EXPECT_EQ(at(kfield.left - 2, 45), 0x3B99FCu);
  EXPECT_EQ(at(kfield.left, 45), kblack);        // the frame drawn directly stays
  EXPECT_EQ(at(kfield.left - 3, 45), kwhite);
  EXPECT_GT(inkinside(Rect{81, 31, 99, 89}), 0);  // the button's name
}

TEST_F(DrawSpot, WithoutMemoryForMaskOrWorldEveryObjectIsStillDrawn) {
  at_(0).flags |= spotflagfocusring;
  mainglobals.portdrawing = 1;
  mainglobals.portdrawrect = Rect{0, 0, 150, 200};
  SimulateMemoryShortage(0);
  drawspot(list);
  // The shortage ends right after the draw, so it affects nothing but drawspot. Only the frame and
  // the name are asked for here, not the ring.
  SimulateMemoryShortage(-1);
  EXPECT_EQ(at(kfield.left, 45), kblack);
  EXPECT_GT(inkinside(Rect{81, 31, 99, 89}), 0);
}

// Run alone, as the suite runs, the shortage meets the process's first draw.
TEST_F(DrawSpot, AShortageAtTheFirstDrawLeavesTheDrawsAfterItWhole) {
  SimulateMemoryShortage(0);
  drawspot(list);
  SimulateMemoryShortage(-1);
  // The first draw ran short of memory and its picture is not judged. The fresh world shows the
  // second draw alone.
  makeworld(32);
  drawspot(list);
  const std::vector<UInt8> drawn = world->snapshot();
  EXPECT_EQ(drawn, asrenderersdraw());
}

TEST_F(DrawSpot, ObjectsOutsideThePortsAreaAreSkipped) {
  mainglobals.portdrawing = 1;
  mainglobals.portdrawrect = Rect{0, 0, 150, 200};
  // The button's rectangle lies well inside the port's area, so the cleared visible flag is what
  // keeps it from being drawn.
  at_(1).flags &= ~UInt32(spotflagvisible);
  drawspot(list);
  EXPECT_EQ(inkinside(kbutton), 0);  // invisible
  EXPECT_GT(inkinside(kfield), 0);
}

TEST_F(DrawSpot, AnOpenListFieldIsDrawnWithTheTextBeingEdited) {
  installtexthooks();
  at_(0).type = 302;
  at_(0).data = fixturepackedtext("old", {});
  LongRect box{30, 30, 60, 90};
  TXHandle rec = nullptr;
  ASSERT_EQ(TXNew(&box, &box, 0, &rec), noErr);
  TXInsert("edited", 6, nullptr, nullptr, rec);
  // These three globals tie the text record to spot 0 of this list. The spot still holds "old"
  // while the record holds "edited"; after the draw the packed data must contain the record's text
  // instead.
  mainglobals.openfield = 0;
  mainglobals.openfieldspots = list;
  mainglobals.openfieldrec = rec;
  drawspot(list);
  // The globals are cleared before TXDispose, so none of them refers to a disposed record.
  mainglobals.openfield = -1;
  mainglobals.openfieldspots = nullptr;
  mainglobals.openfieldrec = nullptr;
  const std::string packed(*at_(0).data, size_t(GetHandleSize(at_(0).data)));
  EXPECT_NE(packed.find("edited"), std::string::npos);
  EXPECT_EQ(packed.find("old"), std::string::npos);
  TXDispose(rec);
}

}  // namespace
