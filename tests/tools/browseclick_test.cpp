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
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/tools/browsedoubles.h"
#include "tools/clickflags.h"
#include "tools/simulatedmouse.h"

namespace {

using Sent = std::vector<std::string>;
constexpr SInt16 kRectButton = 200, kRectField = 300, kBitmap = 105;
constexpr UInt32 kVisible = 0x1;

class BrowseClick : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = mainglobals;
    browse = browsedoubles{};
    cards_ = NewHandle(0);
    backs_ = NewHandle(0);
    mainglobals.current = wind{};
    mainglobals.current.tool = toolbrowse;
    mainglobals.current.cardspots = cards_;
    mainglobals.current.backspots = backs_;
    mainglobals.changecount = 0;
    mainglobals.allowdoubleclick = 0;
    mainglobals.contextclick = 0;
    mainglobals.dragspeed = 0;
    mainglobals.openfield = -1;
  }
  void TearDown() override {
    for (Handle h : {cards_, backs_}) DisposeHandle(h);
    const globalrecord& s = saved_;
    mainglobals.current = s.current;
    for (auto field : {&globalrecord::changecount, &globalrecord::allowdoubleclick, &globalrecord::contextclick,
                       &globalrecord::dragspeed, &globalrecord::openfield, &globalrecord::simulatedclick})
      mainglobals.*field = s.*field;
  }

  // Appends an object to a list and names it for the recorded messages.
  SInt16 add(Handle spots, SInt16 type, Rect r, const std::string& name, UInt32 flags = kVisible) {
    const long n = countof<spot>(spots);
    SetHandleSize(spots, Size((n + 1) * sizeof(spot)));
    spot& s = recordsof<spot>(spots)[n];
    s = spot{};
    s.type = type;
    s.spotclass = type >= 300 ? classfield : type >= 200 ? classbutton : classgraphic;
    s.id = UInt32(n + 1);
    s.flags = flags;
    s.rect = r;
    namespot(spots, SInt16(n), name);
    return SInt16(n);
  }
  spot& at(Handle spots, SInt16 i) { return recordsof<spot>(spots)[i]; }

  // The click command's way: the simulated-click flag raised for the click.
  SInt32 click(Point pt) {
    mainglobals.simulatedclick = 1;
    const SInt32 result = handletools(pt, pt, senderclick);
    mainglobals.simulatedclick = 0;
    return result;
  }

  Handle cards_ = nullptr, backs_ = nullptr;
  globalrecord saved_;
};

TEST_F(BrowseClick, ClickOnAButtonSendsDownAndUpOnly) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  EXPECT_EQ(click(Point{30, 30}), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseUp b1"}));
}

TEST_F(BrowseClick, ClickOnTheBareCardGoesToTheCard) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  EXPECT_EQ(click(Point{100, 100}), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown card", "mouseUp card"}));
  EXPECT_EQ(browse.putdowns, 1);  // the open field closes before the card gets the click
}

TEST_F(BrowseClick, DisabledButtonsAndUnlockedFieldsGetNoMouseMessages) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1", kVisible | spotflagdisabled);
  add(cards_, kRectField, Rect{60, 20, 80, 40}, "f1");
  EXPECT_EQ(click(Point{30, 30}), 0);
  EXPECT_EQ(click(Point{70, 30}), 0);
  EXPECT_TRUE(browse.sent.empty());
}

TEST_F(BrowseClick, LockedFieldsAndGraphicsAreTracked) {
  add(cards_, kRectField, Rect{60, 20, 80, 40}, "f1", kVisible | spotflaglocktext);
  add(backs_, 100, Rect{100, 100, 120, 120}, "g1");
  click(Point{70, 30});
  click(Point{110, 110});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown f1", "mouseUp f1", "mouseDown g1", "mouseUp g1"}));
}

TEST_F(BrowseClick, TopmostObjectTakesTheClickAndCardObjectsComeFirst) {
  add(backs_, kRectButton, Rect{20, 20, 40, 40}, "bg");
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "lower");
  add(cards_, kRectButton, Rect{25, 25, 45, 45}, "upper");
  click(Point{30, 30});
  mainglobals.current.editingbackground = 1;
  click(Point{30, 30});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown upper", "mouseUp upper", "mouseDown bg", "mouseUp bg"}));
}

TEST_F(BrowseClick, PaintGraphicsWithoutScriptLetClicksThrough) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  add(cards_, kBitmap, Rect{0, 0, 100, 100}, "paint");
  click(Point{30, 30});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseUp b1"}));
}

TEST_F(BrowseClick, DragOnTheCardStillDownAtStartAndFinish) {
  mainglobals.simulatedclick = 1;
  EXPECT_EQ(handletools(Point{10, 10}, Point{50, 50}, senderdrag), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown card", "mouseStillDown card", "mouseStillDown card", "mouseUp card"}));
}

TEST_F(BrowseClick, SecondClickOfADoubleClickSendsOnlyMouseDoubleClick) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  mainglobals.allowdoubleclick = 1;
  mainglobals.theevent.when = 1000;
  click(Point{30, 30});
  mainglobals.theevent.when = 1001;
  click(Point{31, 31});
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseUp b1", "mouseDoubleClick b1"}));
}

TEST_F(BrowseClick, AHandlerThatRemovesTheObjectEndsTheClick) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  browse.handlers["mouseDown"] = [] {
    ++mainglobals.changecount;
    return short(0);
  };
  EXPECT_EQ(click(Point{30, 30}), -991);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1"}));
}

TEST_F(BrowseClick, AnErrorOfMouseDownEndsTheClickWithIt) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  browse.handlers["mouseDown"] = [] { return short(17); };
  EXPECT_EQ(click(Point{30, 30}), 17);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1"}));
}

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

TEST_F(BrowseClick, AutoHiliteLastsForTheClick) {
  const SInt16 push = add(cards_, kRectButton, Rect{20, 20, 40, 40}, "push", kVisible | spotflagautohilite);
  UInt32 during = 0;
  browse.handlers["mouseDown"] = [&] {
    during = at(cards_, push).flags;
    return short(0);
  };
  click(Point{30, 30});
  EXPECT_TRUE(during & spotflaghilite);
  EXPECT_FALSE(at(cards_, push).flags & (spotflaghilite | spotflagtracking));
}

TEST_F(BrowseClick, OtherToolsAreNotAvailable) {
  mainglobals.current.tool = 400;
  EXPECT_EQ(click(Point{30, 30}), 124);
  EXPECT_TRUE(browse.sent.empty());
}

// A real press through the window's input: "mouseStillDown" while the button is held, then
// "mouseUp" or "mouseRelease" by where it went up.
class RealPress : public BrowseClick {
 protected:
  void SetUp() override {
    BrowseClick::SetUp();
    EnsureWindowApplication();
    window_ = std::make_unique<TestWindow>(Rect{100, 100, 300, 400});
    DrainEvents();
    mainglobals.current.window = window_->ref();
    SetPort(GetWindowPort(window_->ref()));
    add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  }
  void TearDown() override {
    mainglobals.current.window = nullptr;
    window_.reset();
    DrainEvents();
    BrowseClick::TearDown();
  }
  // Presses at (30, 30), releases at `up` after two "mouseStillDown".
  SInt32 press(QPoint up) {
    QTest::mousePress(window_->handle(), Qt::LeftButton, {}, QPoint(30, 30));
    EventRecord down{};
    EXPECT_TRUE(GetNextEvent(mDownMask, &down));
    int stills = 0;
    browse.handlers["mouseDown"] = [this] {
      downheld_ = Button();
      return short(0);
    };
    browse.handlers["mouseStillDown"] = [&, up] {
      if (++stills == 2) QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, up);
      return short(0);
    };
    return handletools(Point{30, 30}, Point{30, 30}, senderreal);
  }
  std::unique_ptr<TestWindow> window_;
  bool downheld_ = false;
};

TEST_F(RealPress, ReleasedOnTheButtonSendsMouseUp) {
  EXPECT_EQ(press(QPoint(32, 32)), 0);
  EXPECT_TRUE(downheld_);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseUp b1"}));
}

TEST_F(RealPress, ReleasedOutsideSendsMouseRelease) {
  EXPECT_EQ(press(QPoint(150, 150)), 0);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseRelease b1"}));
}

}  // namespace
