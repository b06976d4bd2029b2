// The browse step of a card window: a real press through the window's input reaching the
// button under it, idle messages by idleTicks, keys, and windows without an entry.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/core/clock.h"
#include "platform/gui/controls.h"
#include "platform/gui/events.h"
#include "platform/gui/windowrecord.h"
#include "shell/browseinput.h"
#include "tests/tools/browsefixture.h"

namespace {

using Sent = std::vector<std::string>;
constexpr SInt16 kRectButton = 200;

// Packs v into the high half and h into the low half: 150, 292 becomes 150 * 65536 + 292 =
// 9830692. The UInt16 casts keep a negative h from spilling its sign bits into v.
SInt32 pointdatum(Point p) { return SInt32(UInt32(UInt16(p.v)) << 16 | UInt16(p.h)); }

class BrowseStep : public BrowseInput {
 protected:
  // With both idle fields at zero, an idle step is due at once.
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    mainglobals.idleticks = 0;
    mainglobals.nextidle = 0;
  }
  // The base TearDown does not restore the idle fields, so it is done here. openfield is cleared
  // first because the base disposes of the window before it puts the saved value back.
  void TearDown() override {
    mainglobals.idleticks = saved_.idleticks;
    mainglobals.nextidle = saved_.nextidle;
    mainglobals.openfield = -1;
    BrowseInput::TearDown();
  }
};

// The button state, inclick and clickloc are copied inside the handler because they describe the
// click in progress; inclick is 0 again once runedit returns.
TEST_F(BrowseStep, APressOnAButtonSendsItsMessagesWithTheMouseDownAndTheClickLoc) {
  add(cards_, kRectButton, Rect{20, 20, 40, 40}, "b1");
  bool held = false, inclick = false;
  Point loc{};
  browse.handlers["mouseDown"] = [&] {
    held = Button();
    inclick = mainglobals.inclick != 0;
    loc = mainglobals.clickloc;
    return short(0);
  };
  browse.handlers["mouseStillDown"] = [&] {
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, QPoint(30, 30));
    return short(0);
  };
  QTest::mousePress(window_->handle(), Qt::LeftButton, {}, QPoint(30, 30));
  EventRecord down{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &down));
  runedit(stepclick, pointdatum(Point{30, 30}), window_->ref());
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseUp b1"}));
  EXPECT_TRUE(held);
  EXPECT_TRUE(inclick);
  EXPECT_EQ(mainglobals.inclick, 0);
  EXPECT_EQ((std::pair{loc.h, loc.v}), (std::pair<SInt16, SInt16>{30, 30}));
}

// A scrolling window's vertical bar over the right edge of the 300 x 200 content.
class BrowseScrollBar : public BrowseStep {
 protected:
  // The bar starts at 0 in a range of 0 to 400 with a view size of 185. openwindow listed the
  // entry before it had a bar, so putwind passes the changed entry on.
  void SetUp() override {
    BrowseStep::SetUp();
    savedstep_ = mainglobals.cardscrollstep;
    mainglobals.cardscrollstep = 20;
    recordsof<windowobject>(object_)->style = 1;
    const Rect bounds{-1, 285, 186, 301};
    ASSERT_EQ(CreateScrollBarControl(window_->ref(), &bounds, 0, 0, 400, 185, true, nullptr, &bar_), noErr);
    mainglobals.current.vscroll = bar_;
    putwind(window_->ref(), &mainglobals.current);
  }
  // trackedcontrol is cleared before the base TearDown destroys the window that holds the bar.
  void TearDown() override {
    mainglobals.cardscrollstep = savedstep_;
    mainglobals.trackedcontrol = nullptr;
    BrowseStep::TearDown();
  }
  // A press and its release at a window point, then the click step.
  void clickat(Point p) {
    // QPoint takes h first, Point v first. Press and release both go in before the step runs, so
    // no handler has to let the button go.
    QTest::mousePress(window_->handle(), Qt::LeftButton, {}, QPoint(p.h, p.v));
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, QPoint(p.h, p.v));
    EventRecord down{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    runedit(stepclick, pointdatum(p), window_->ref());
  }
  ControlRef bar_ = nullptr;
  SInt16 savedstep_ = 0;
};

// h 292 falls between the bar's edges, 285 and 301. The card gets no "mouseDown", and
// trackedcontrol is read in the handler to show that tracking is over when "scrollWindow" arrives.
TEST_F(BrowseScrollBar, APressOnTheBarScrollsTheCardAndSendsScrollWindow) {
  bool tracking = false;
  browse.handlers["scrollWindow"] = [&] {
    tracking = mainglobals.trackedcontrol != nullptr;
    return short(0);
  };
  clickat(Point{150, 292});
  EXPECT_GT(GetControl32BitValue(bar_), 0);
  EXPECT_EQ(browse.sent, (Sent{"scrollWindow card"}));
  EXPECT_FALSE(tracking);
}

// The empty list shows that the press is not handed on to the card under the bar either.
TEST_F(BrowseScrollBar, AnInactiveBarTakesTheClickAndDoesNothing) {
  DeactivateControl(bar_);
  clickat(Point{150, 292});
  EXPECT_EQ(GetControl32BitValue(bar_), 0);
  EXPECT_TRUE(browse.sent.empty());
}

// childAt takes x before y and skips children that are transparent to the mouse, so null means the
// window's own widget gets the press.
TEST_F(BrowseScrollBar, TheBarIsTransparentToThePointerSoTheWindowGetsThePress) {
  QWidget* under = window_->ref()->widget->childAt(292, 150);
  EXPECT_EQ(under, nullptr);
}

// nextidle is still 0 when the interval becomes 60, so the first step sends and sets the next time
// 60 ticks ahead; the other two come too early. Comparing with 59 allows for one tick passing
// before the check.
TEST_F(BrowseStep, IdleEveryStepWithIdleTicksZeroAndOnceAWhileOtherwise) {
  for (int i = 0; i < 3; ++i) runedit(stepidle, 0, window_->ref());
  EXPECT_EQ(browse.sent.size(), 3u);
  browse.sent.clear();
  mainglobals.idleticks = 60;
  for (int i = 0; i < 3; ++i) runedit(stepidle, 0, window_->ref());
  EXPECT_EQ(browse.sent, (Sent{"idle card"}));
  EXPECT_GE(UInt32(mainglobals.nextidle), TickCount() + 59);
}

// The fixture does not restore these two selection fields, hence the local copy. The key is part
// of the message text, so its quotes are recorded too.
TEST_F(BrowseStep, KeysGoToTheKeyDispatch) {
  const globalrecord saved = mainglobals;
  mainglobals.selectedgraphic = -1;
  mainglobals.paintindex = -1;
  runedit(stepkey, 'a', window_->ref());
  EXPECT_EQ(browse.sent, (Sent{"keyStroke \"a\" card"}));
  mainglobals.selectedgraphic = saved.selectedgraphic;
  mainglobals.paintindex = saved.paintindex;
}

// The second window is never given to addwind, so it has no entry. The last check shows that its
// idle step did not make it current.
TEST_F(BrowseStep, WindowsWithoutAnEntryAndUnknownStepsAreIgnored) {
  TestWindow stranger(Rect{400, 400, 500, 500});
  runedit(stepidle, 0, stranger.ref());
  runedit(6, 0, window_->ref());
  EXPECT_TRUE(browse.sent.empty());
  EXPECT_EQ(mainglobals.current.window, window_->ref());
}

}  // namespace
