// Browse clicks: which messages go to which object for clicks, drags and real presses, through
// the tool dispatch, with a recording double of the message senders.
#include "tools/tooldispatch.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/tools/browsefixture.h"
#include "tools/simulatedmouse.h"

namespace {

using Sent = std::vector<std::string>;
// The fixture's add() picks the object class from the type code: 300 and up is a field, 200 to 299
// a button, anything lower a graphic. So 105 here, and the bare 100 used further down, make
// graphics.
constexpr SInt16 kRectButton = 200, kRectField = 300, kBitmap = 105;

// A test fills the card or background list, clicks, and compares the whole of browse.sent, so an
// extra message fails it as much as a missing one. Without a scripted handler a send answers
// -1000, and the click still runs to its end and returns 0.
class BrowseClick : public BrowseInput {
 protected:
  // The click command's way: the simulated-click flag raised for the click.
  SInt32 click(Point pt) {
    // The flag has to stay up until handletools returns, because the scripted handlers run inside
    // that call. Start and finish are the same point, so this is a click and not a drag.
    mainglobals.simulatedclick = 1;
    const SInt32 result = handletools(pt, pt, senderclick);
    mainglobals.simulatedclick = 0;
    return result;
  }

};

TEST_F(BrowseClick, ClickOnAButtonSendsDownAndUpOnly) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  EXPECT_EQ(click(Point{30, 30}), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseUp b1"}));
}

// The button is there to be missed: 100, 100 lies outside its 20 to 40 square.
TEST_F(BrowseClick, ClickOnTheBareCardGoesToTheCard) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  EXPECT_EQ(click(Point{100, 100}), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown card", "mouseUp card"}));
  EXPECT_EQ(browse.putdowns, 1);  // the open field closes before the card gets the click
}

// The flags argument replaces the default, so kVisible has to be given again. An empty list also
// shows that the click does not fall through to the card behind the object.
TEST_F(BrowseClick, DisabledButtonsAndUnlockedFieldsGetNoMouseMessages) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1", kVisible | spotflagdisabled);
  add(cards_, kRectField, Rect{60, 20, 80, 40}, "f1");
  EXPECT_EQ(click(Point{30, 30}), 0);
  EXPECT_EQ(click(Point{70, 30}), 0);
  EXPECT_TRUE(browse.sent.empty());
}

// The lock flag is what separates f1 from the field in the test above. The second click misses the
// card's objects and finds g1 in the background list.
TEST_F(BrowseClick, LockedFieldsAndGraphicsAreTracked) {
  add(cards_, kRectField, Rect{60, 20, 80, 40}, "f1", kVisible | spotflaglocktext);
  add(backs_, 100, Rect{100, 100, 120, 120}, "g1");
  click(Point{70, 30});
  click(Point{110, 110});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown f1", "mouseUp f1", "mouseDown g1", "mouseUp g1"}));
}

// The point 30, 30 lies in all three rectangles. "upper" wins over "lower" because it was appended
// later, and while the background is edited the card's buttons are passed over.
TEST_F(BrowseClick, TopmostObjectTakesTheClickAndCardObjectsComeFirst) {
  add(backs_, kRectButton, Rect{20, 20, 40, 40}, "bg");
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "lower");
  add(cards_, kRectButton, Rect{25, 25, 45, 45}, "upper");
  click(Point{30, 30});
  mainglobals.current.editingbackground = 1;
  click(Point{30, 30});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown upper", "mouseUp upper", "mouseDown bg", "mouseUp bg"}));
}

// The bitmap is appended last and covers the button, so by order alone it would take the click.
// The plain graphic g1 above has no script either, yet it gets its messages.
TEST_F(BrowseClick, PaintGraphicsWithoutScriptLetClicksThrough) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  add(cards_, kBitmap, Rect{0, 0, 100, 100}, "paint");
  click(Point{30, 30});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseUp b1"}));
}

// One "mouseStillDown" belongs to each end of the drag. The flag is raised directly because
// click() passes a single point; TearDown puts it back.
TEST_F(BrowseClick, DragOnTheCardStillDownAtStartAndFinish) {
  mainglobals.simulatedclick = 1;
  EXPECT_EQ(handletools(Point{10, 10}, Point{50, 50}, senderdrag), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown card", "mouseStillDown card", "mouseStillDown card", "mouseUp card"}));
}

// The clicks are one tick and one pixel apart, near enough to make a pair. The time is set by hand
// because click() leaves theevent alone.
TEST_F(BrowseClick, SecondClickOfADoubleClickSendsOnlyMouseDoubleClick) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  mainglobals.allowdoubleclick = 1;
  mainglobals.theevent.when = 1000;
  click(Point{30, 30});
  mainglobals.theevent.when = 1001;
  click(Point{31, 31});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseUp b1", "mouseDoubleClick b1"}));
}

// Nothing is really removed: the handler raises changecount, as a removal would, and reports
// success. The -991 therefore comes from the changed count and not from the handler's result, and
// no "mouseUp" follows.
TEST_F(BrowseClick, AHandlerThatRemovesTheObjectEndsTheClick) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  browse.handlers["mouseDown"] = [] {
    ++mainglobals.changecount;
    return short(0);
  };
  EXPECT_EQ(click(Point{30, 30}), -991);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1"}));
}

// Unlike the -1000 of a message without a handler, 17 stops the click and comes back as its
// result.
TEST_F(BrowseClick, AnErrorOfMouseDownEndsTheClickWithIt) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  browse.handlers["mouseDown"] = [] { return short(17); };
  EXPECT_EQ(click(Point{30, 30}), 17);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1"}));
}

// With no handler scripted, nothing lowers contextclick during the send. The flag is still up
// afterwards and no "mouseDown" follows.
TEST_F(BrowseClick, ContextClickTakenByAHandlerEndsThere) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  mainglobals.contextclick = 1;
  click(Point{30, 30});
  EXPECT_EQ(browse.sent, (Sent{"contextClick b1"}));
}

TEST_F(BrowseClick, ContextClickNoHandlerTookGoesOnAsAClick) {
  mainglobals.contextclick = 1;
  browse.handlers["contextClick"] = [] {
    mainglobals.contextclick = 0;  // the built-in command
    return short(0);
  };
  click(Point{30, 30});
  EXPECT_EQ(browse.sent, (Sent{"contextClick card", "mouseDown card", "mouseUp card"}));
}

// The highlight is gone again when click() returns, so the handler has to copy the flags while the
// click runs. The last check fails if either bit is left set.
TEST_F(BrowseClick, AutoHiliteLastsForTheClick) {
  const SInt16 push = add(cards_, kRectButton, Rect{20, 20, 40, 40}, "push", kVisible | spotflagautohilite);
  UInt32 during = 0;
  browse.handlers["mouseDown"] = [&] {
    during = at(cards_, push).flags;
    return short(0);
  };
  click(Point{30, 30});
  EXPECT_TRUE(during & spotflaghilited);
  EXPECT_FALSE(at(cards_, push).flags & (spotflaghilited | spotflagtracking));
}

TEST_F(BrowseClick, OtherToolsAreNotAvailable) {
  mainglobals.current.tool = 315;  // no tool has this code
  EXPECT_EQ(click(Point{30, 30}), 124);
  EXPECT_TRUE(browse.sent.empty());
}

// A real press through the window's input: "mouseStillDown" while the button is held, then
// "mouseUp" or "mouseRelease" by where it went up.
class RealPress : public BrowseClick {
 protected:
  // The window must be opened after the base SetUp, which clears mainglobals.current and would
  // wipe the window and its entry.
  void SetUp() override {
    BrowseClick::SetUp();
    openwindow();
    add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  }
  // Presses at (30, 30), releases at `up` after two "mouseStillDown"; the move to `up` with the
  // button held is a third.
  SInt32 press(QPoint up) {
    // The press goes in through Qt, and GetNextEvent then takes the mouse-down off the queue, so
    // that tracking starts with the button held and its own press already consumed.
    QTest::mousePress(window_->handle(), Qt::LeftButton, {}, QPoint(30, 30));
    EventRecord down{};
    EXPECT_TRUE(GetNextEvent(mDownMask, &down));
    int stills = 0;
    browse.handlers["mouseDown"] = [this] {
      downheld_ = Button();
      return short(0);
    };
    // handletools does not return while the button is held, so the release has to come from inside
    // a handler. The second call sends it.
    browse.handlers["mouseStillDown"] = [&, up] {
      if (++stills == 2) QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, up);
      return short(0);
    };
    // Both points are the press point; where the button went up is learned from the window's
    // input, not from these arguments.
    return handletools(Point{30, 30}, Point{30, 30}, senderreal);
  }
  bool downheld_ = false;
};

TEST_F(RealPress, ReleasedOnTheButtonSendsMouseUp) {
  EXPECT_EQ(press(QPoint(32, 32)), 0);
  EXPECT_TRUE(downheld_);
  EXPECT_EQ(browse.sent,
            (Sent{"mouseDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseUp b1"}));
}

// The release at 150, 150 is far outside b1, yet the closing message still goes to b1, where the
// press began.
TEST_F(RealPress, ReleasedOutsideSendsMouseRelease) {
  EXPECT_EQ(press(QPoint(150, 150)), 0);
  EXPECT_EQ(browse.sent,
            (Sent{"mouseDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseRelease b1"}));
}

}  // namespace
