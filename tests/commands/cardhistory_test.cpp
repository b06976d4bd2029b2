// The card history: the lists, the history forms of go, push and pop.
#include <gtest/gtest.h>

#include "commands/cardhistory.h"
#include "store/objread.h"
#include "tests/commands/navigationfixture.h"

namespace {

class CardHistory : public NavigationTest {
 protected:
  static Handle text(const std::string& s) {
    Handle h = nullptr;
    PtrToHand(s.data(), &h, Size(s.size()));
    return h;
  }
  static void insert(Handle list, const std::string& s) {
    Handle h = text(s);
    ASSERT_TRUE(handinsert(list, h));
    DisposeHandle(h);
  }
};

TEST_F(CardHistory, GoingBackAndForthMovesBetweenTheRecentAndForwardLists) {
  EXPECT_EQ(run("go card \"A\""), 0);
  EXPECT_EQ(run("go card \"B\""), 0);
  EXPECT_EQ(run("go card \"C\""), 0);
  EXPECT_EQ(entries(mainglobals.recentlist), "card \"C\"|card \"B\"|card \"A\"|");
  EXPECT_EQ(run("go back"), 0);
  EXPECT_EQ(switcher.gone.back().cardname, "B");
  EXPECT_EQ(entries(mainglobals.recentlist), "card \"B\"|card \"A\"|");
  EXPECT_EQ(entries(mainglobals.forwardlist), "card \"C\"|");
  EXPECT_EQ(run("go forth"), 0);
  EXPECT_EQ(switcher.gone.back().cardname, "C");
  EXPECT_EQ(entries(mainglobals.forwardlist), "");
  EXPECT_EQ(run("go recent card"), 0);
  EXPECT_EQ(switcher.gone.back().cardname, "B");
}

TEST_F(CardHistory, TheSameCardIsNeverRecordedTwiceInARow) {
  EXPECT_EQ(run("go card id 7"), 0);
  EXPECT_EQ(run("go card id 7"), 0);
  EXPECT_EQ(entries(mainglobals.recentlist), "card id 7|");
}

TEST_F(CardHistory, GoingBackWithOneCardGoesNowhereAndKeepsTheList) {
  insert(mainglobals.recentlist, "card id 7");
  EXPECT_EQ(run("go back"), 0);
  EXPECT_EQ(switcher.gone.back().cardkind, 0);
  EXPECT_EQ(entries(mainglobals.recentlist), "card id 7|");
  EXPECT_EQ(entries(mainglobals.forwardlist), "");
  EXPECT_EQ(run("go forth"), 0);
  EXPECT_EQ(switcher.gone.back().cardkind, 0);
}

TEST_F(CardHistory, ListsStayNearTheCapDroppingTheOldest) {
  for (int i = 0; i < 2000; ++i) {
    Handle h = text("card id " + std::to_string(10000 + i));
    addrecenttext(h);
    DisposeHandle(h);
  }
  const long size = GetHandleSize(mainglobals.recentlist);
  EXPECT_GT(size, kHistoryCap - 20);
  EXPECT_LE(size, kHistoryCap + 20);
  EXPECT_EQ(entries(mainglobals.recentlist).substr(0, 14), "card id 11999|");
}

TEST_F(CardHistory, TooLongTextsAreNeverInserted) {
  Handle big = NewHandleClear(65536);
  EXPECT_TRUE(handinsert(mainglobals.pushstack, big));
  EXPECT_EQ(GetHandleSize(mainglobals.pushstack), 0);
  SetHandleSize(big, 65535);
  EXPECT_TRUE(handinsert(mainglobals.pushstack, big));
  EXPECT_EQ(GetHandleSize(mainglobals.pushstack), 65537);
  DisposeHandle(big);
}

TEST_F(CardHistory, CuttingADamagedOrShortListEmptiesIt) {
  for (const std::string& bytes : {std::string("\x00", 1), std::string("\x00\x09" "abc", 5)}) {
    SetHandleSize(mainglobals.pushstack, 0);
    PtrAndHand(bytes.data(), mainglobals.pushstack, Size(bytes.size()));
    Handle cut = text("x");
    handcut(mainglobals.pushstack, &cut);
    EXPECT_EQ(cut, nullptr);
    EXPECT_EQ(GetHandleSize(mainglobals.pushstack), 0);
  }
}

TEST_F(CardHistory, TheRecentCardIsTheOneVisitedBeforeTheCurrentOne) {
  Handle recent = text("x");
  getrecent(&recent);
  EXPECT_EQ(recent, nullptr);
  insert(mainglobals.recentlist, "card id 1");
  getrecent(&recent);
  EXPECT_EQ(recent, nullptr);  // only the current card
  insert(mainglobals.recentlist, "card id 2");
  getrecent(&recent);
  EXPECT_EQ(handletext(recent), "card id 1");
  DisposeHandle(recent);
  EXPECT_EQ(run("push recent card"), 0);
  EXPECT_EQ(entries(mainglobals.pushstack), "card id 1|");
}

TEST_F(CardHistory, PopGoesToThePushedCardOrPutsItsReference) {
  insert(mainglobals.pushstack, "card id 4");
  insert(mainglobals.pushstack, "card id 5");
  EXPECT_EQ(run("pop card into v"), 0);
  EXPECT_EQ(variable("v"), "card id 5");
  EXPECT_TRUE(switcher.gone.empty());
  EXPECT_EQ(run("pop card"), 0);
  ASSERT_EQ(switcher.gone.size(), 1u);
  EXPECT_EQ(switcher.gone[0].cardkind, selid);
  EXPECT_EQ(switcher.gone[0].cardvalue, 4);
  EXPECT_EQ(run("pop card"), 0);  // an empty stack: nothing happens
  EXPECT_EQ(switcher.gone.size(), 1u);
}

TEST_F(CardHistory, PopFormsAndTheirErrors) {
  insert(mainglobals.pushstack, "card id 4");
  EXPECT_EQ(run("pop window"), 2);
  EXPECT_EQ(run("pop card into v now"), 19);
  EXPECT_EQ(entries(mainglobals.pushstack), "");  // taken off in every case
  insert(mainglobals.pushstack, "card id 4");
  EXPECT_EQ(run("pop card sideways"), 2);
  insert(mainglobals.pushstack, "card id 4");
  switcher.answer = -991;
  EXPECT_EQ(run("pop card"), 0);
  insert(mainglobals.pushstack, "card id 4");
  switcher.answer = 51;
  EXPECT_EQ(run("pop card"), 51);
}

TEST_F(CardHistory, ArrivalsAreNotRecordedWhileTheRecentListIsLocked) {
  mainglobals.lockrecent = 1;
  addrecent();
  EXPECT_EQ(GetHandleSize(mainglobals.recentlist), 0);
}

}  // namespace
