// The browse step of a card window: a real press through the window's input reaching the
// button under it, idle messages by idleTicks, keys, and windows without an entry.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "platform/core/clock.h"
#include "platform/gui/events.h"
#include "shell/browseinput.h"
#include "tests/tools/browsefixture.h"

namespace {

using Sent = std::vector<std::string>;
constexpr SInt16 kRectButton = 200;

SInt32 pointdatum(Point p) { return SInt32(UInt32(UInt16(p.v)) << 16 | UInt16(p.h)); }

class BrowseStep : public BrowseInput {
 protected:
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    mainglobals.idleticks = 0;
    mainglobals.nextidle = 0;
  }
  void TearDown() override {
    mainglobals.idleticks = saved_.idleticks;
    mainglobals.nextidle = saved_.nextidle;
    mainglobals.openfield = -1;
    BrowseInput::TearDown();
  }
};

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

TEST_F(BrowseStep, IdleEveryStepWithIdleTicksZeroAndOnceAWhileOtherwise) {
  for (int i = 0; i < 3; ++i) runedit(stepidle, 0, window_->ref());
  EXPECT_EQ(browse.sent.size(), 3u);
  browse.sent.clear();
  mainglobals.idleticks = 60;
  for (int i = 0; i < 3; ++i) runedit(stepidle, 0, window_->ref());
  EXPECT_EQ(browse.sent, (Sent{"idle card"}));
  EXPECT_GE(UInt32(mainglobals.nextidle), TickCount() + 59);
}

TEST_F(BrowseStep, KeysGoToTheKeyDispatch) {
  const globalrecord saved = mainglobals;
  mainglobals.selectedgraphic = -1;
  mainglobals.paintindex = -1;
  runedit(stepkey, 'a', window_->ref());
  EXPECT_EQ(browse.sent, (Sent{"keyStroke \"a\" card"}));
  mainglobals.selectedgraphic = saved.selectedgraphic;
  mainglobals.paintindex = saved.paintindex;
}

TEST_F(BrowseStep, WindowsWithoutAnEntryAndUnknownStepsAreIgnored) {
  TestWindow stranger(Rect{400, 400, 500, 500});
  runedit(stepidle, 0, stranger.ref());
  runedit(6, 0, window_->ref());
  EXPECT_TRUE(browse.sent.empty());
  EXPECT_EQ(mainglobals.current.window, window_->ref());
}

}  // namespace
