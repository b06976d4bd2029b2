// Mouse tracking over a card window's objects: enter, within and leave messages, tool tips on
// entering, and the cursor chosen over objects and fields.
#include "shell/mousetracking.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/screens.h"
#include "platform/gui/windows.h"
#include "shell/cursorselect.h"
#include "shell/tooltips.h"
#include "tests/tools/browsefixture.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "values/namekeys.h"

namespace {

using Sent = std::vector<std::string>;
// Moves the mouse over two overlapping buttons and checks what the tracking sends, shows and
// stores. move() hands a point to mousemoved; the messages land in browse.sent, and
// mainglobals.mouseobject keeps the object entered, or -1. Tool tips and object cursors are read
// from user properties that setprop gives an object. The last tests call curscase directly, which
// picks the cursor from the tool and the place.
constexpr SInt16 kRectButton = 200, kRectField = 300;

class MouseTracking : public BrowseInput {
 protected:
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    a_ = add(cards_, kRectButton, Rect{20, 20, 60, 60}, "A");
    b_ = add(cards_, kRectButton, Rect{40, 40, 80, 80}, "B");
  }
  void TearDown() override {
    cleartooltip();
    for (Handle h : props_) DisposeHandle(h);
    BrowseInput::TearDown();
  }
  void move(SInt16 v, SInt16 h) {
    // Makes the next check due at once, so no test has to wait for the ticks between checks.
    mainglobals.nextmousecheck = 0;
    mousemoved(Point{v, h});
  }
  // Gives an object one user property.
  void setprop(SInt16 index, const char* name, const std::string& value) {
    Str255 key;
    CopyCStringToPascal(name, key);
    uprop p{};
    getkey(key, &p.key);
    // The name goes in without its Pascal length byte: key[0] characters, starting after it.
    PtrToHand(key + 1, &p.name, key[0]);
    PtrToHand(value.data(), &p.value, Size(value.size()));
    Handle list = nullptr;
    PtrToHand(&p, &list, sizeof p);
    // Replaces the object's list, so a second call for the same object would leave it with the
    // newer property alone.
    at(cards_, index).userprops = list;
    props_.insert(props_.end(), {list, p.name, p.value});
  }
  SInt16 a_ = 0, b_ = 0;
  // The list, name and value handles that setprop made, kept for TearDown to dispose of.
  std::vector<Handle> props_;
};

TEST_F(MouseTracking, OntoAnOverlappingObjectLeavesTheFirstThenEntersTheSecond) {
  move(30, 30);
  // 50,50 lies in both buttons. B was added later and is in front, so A is left although the mouse
  // is still inside its rectangle.
  move(50, 50);
  move(150, 150);
  EXPECT_EQ(browse.sent, (Sent{"mouseEnter A", "mouseLeave A", "mouseEnter B", "mouseLeave B"}));
  EXPECT_EQ(mainglobals.mouseobject, -1);
}

TEST_F(MouseTracking, ALeaveHandlerThatGoesElsewhereStopsTheEnter) {
  browse.handlers["mouseLeave"] = [] {
    // A new changecount is how the tracking learns that a handler has moved on; the object it was
    // about to enter may be gone.
    ++mainglobals.changecount;
    return short(0);
  };
  move(30, 30);
  move(50, 50);
  EXPECT_EQ(browse.sent, (Sent{"mouseEnter A", "mouseLeave A"}));
}

TEST_F(MouseTracking, WithinComesAtMostEveryThirtyTicks) {
  move(30, 30);
  // Puts the last message 31 ticks back, so the move to 31,31 is due and the one to 32,32 straight
  // after is not.
  mainglobals.lastmousewithin = TickCount() - 31;
  move(31, 31);
  move(32, 32);
  EXPECT_EQ(browse.sent, (Sent{"mouseEnter A", "mouseWithin A"}));
}

TEST_F(MouseTracking, NothingWhenMouseMessagesAreOffOrTheToolIsNotBrowse) {
  mainglobals.allowmousemessages = 0;
  move(30, 30);
  // Switched on again, so that the silence in the second half is due to the tool alone.
  mainglobals.allowmousemessages = 1;
  mainglobals.current.tool = 400;
  move(30, 30);
  EXPECT_TRUE(browse.sent.empty());
  EXPECT_EQ(mainglobals.mouseobject, -1);
}

TEST_F(MouseTracking, TheCheckWaitsForItsTicks) {
  mainglobals.nextmousecheck = TickCount() + 600;
  // Called directly because move() would clear the wait that is tested here.
  mousemoved(Point{30, 30});
  EXPECT_TRUE(browse.sent.empty());
}

TEST_F(MouseTracking, EnteringPreparesTheToolTipAndLeavingRemovesIt) {
  mainglobals.allowtooltips = 1;
  setprop(a_, "ToolTip", "Help");
  move(30, 30);
  WindowRef tip = tooltipwindow();
  ASSERT_NE(tip, nullptr);
  // Entering makes the window and sizes it but leaves it hidden.
  EXPECT_FALSE(IsWindowVisible(tip));
  Rect size{};
  GetWindowPortBounds(tip, &size);
  EXPECT_EQ(size.bottom - size.top, 18);
  EXPECT_GT(size.right - size.left, 6);
  move(150, 150);
  EXPECT_EQ(tooltipwindow(), nullptr);
}

TEST_F(MouseTracking, ATipWiderThanTheScreenIsCutToIt) {
  mainglobals.allowtooltips = 1;
  setprop(a_, "ToolTip", std::string(255, 'W'));
  move(30, 30);
  ASSERT_NE(tooltipwindow(), nullptr);
  Rect size{};
  GetWindowPortBounds(tooltipwindow(), &size);
  const Rect screen = GetMainScreenBounds();
  EXPECT_LE(size.right - size.left, screen.right - screen.left - 8);
}

TEST_F(MouseTracking, AToolTipGoesWhenItsTimeIsOver) {
  mainglobals.allowtooltips = 1;
  setprop(a_, "ToolTip", "Help");
  move(30, 30);
  ASSERT_NE(tooltipwindow(), nullptr);
  // The time is an argument, so the test can jump 451 ticks ahead without waiting.
  checktooltip(TickCount() + 30 + 421);
  EXPECT_EQ(tooltipwindow(), nullptr);
}

TEST_F(MouseTracking, AnEmptyToolTipShowsNothingButEnterIsSent) {
  mainglobals.allowtooltips = 1;
  setprop(a_, "ToolTip", "");
  move(30, 30);
  EXPECT_EQ(tooltipwindow(), nullptr);
  EXPECT_EQ(browse.sent, (Sent{"mouseEnter A"}));
}

TEST_F(MouseTracking, ObjectCursorIsTakenOnEnteringAndDroppedOnLeaving) {
  mainglobals.allowobjectcursors = 1;
  setprop(a_, "objectcursor", "arrow");
  move(30, 30);
  // This value marks the arrow and is not the address of a cursor, so it must be neither followed
  // nor disposed of.
  EXPECT_EQ(mainglobals.propcursor, reinterpret_cast<Handle>(-1));
  move(150, 150);
  EXPECT_EQ(mainglobals.propcursor, nullptr);
}

struct cursorcase {
  SInt16 tool;
  Point where;
  SInt32 shape;
};

TEST_F(MouseTracking, CursorByToolAndObject) {
  add(cards_, kRectField, Rect{100, 20, 120, 60}, "editable");
  add(cards_, kRectField, Rect{130, 20, 150, 60}, "locked", kVisible | spotflaglocktext);
  const cursorcase cases[] = {
      {toolbrowse, Point{170, 170}, kThemePointingHandCursor},  // bare card
      {toolbrowse, Point{30, 30}, kThemePointingHandCursor},    // a button
      {toolbrowse, Point{110, 30}, kThemeIBeamCursor},          // an editable field
      {toolbrowse, Point{140, 30}, kThemePointingHandCursor},   // a locked field
      {tooltext, Point{140, 30}, kThemeIBeamCursor},            // any field under the text tool
      {tooltext, Point{170, 170}, kThemeArrowCursor},
      {400, Point{30, 30}, kThemeCrossCursor},                  // a creation tool
      {601, Point{30, 30}, kThemeArrowCursor},                  // an object tool
      {toolbrowse, Point{500, 500}, kThemeArrowCursor},         // outside the card
  };
  for (const cursorcase& c : cases) {
    mainglobals.current.tool = c.tool;
    // No row expects the watch, so a call that sets nothing fails and cannot pass on the cursor of
    // the row before.
    SetThemeCursor(kThemeWatchCursor);
    curscase(c.where);
    EXPECT_EQ(CurrentCursorShape(), c.shape) << c.tool << " at " << c.where.h << "," << c.where.v;
  }
}

TEST_F(MouseTracking, TheDefaultCursorStandsInForThePointingHand) {
  mainglobals.defaultcursor = reinterpret_cast<Handle>(-1);
  curscase(Point{170, 170});
  EXPECT_EQ(CurrentCursorShape(), kThemeArrowCursor);
  // With restricted set the default cursor is passed over and the hand returns.
  mainglobals.current.restricted = 1;
  curscase(Point{170, 170});
  EXPECT_EQ(CurrentCursorShape(), kThemePointingHandCursor);
}

}  // namespace
