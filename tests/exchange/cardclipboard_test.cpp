// The card clipboard in a real card window: the reference it gives, pasting into the same window
// and into another project, deleting cards, and forgetting the card.
#include "exchange/clipboard/cardclipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/fixtureproject.h"

namespace {

// The script's deleteCard handler appends "c" to the global log each time the message reaches it,
// so takelog() shows whether a deletion sent its message and how often.
const std::string kLogDelete = "on deleteCard\r  global log\r  put \"c\" after log\rend deleteCard\r";

// All n cards share the one background "Paper", and card i holds a single button named "B" plus i.
// Card numbers shift after a deletion, but the button's name still tells which card is shown.
fixtureproject cards(int n) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main", kLogDelete);
  w.rect = Rect{60, 60, 260, 360};
  const size_t bg = addbackground(w, "Paper");
  for (int i = 1; i <= n; ++i) addcard(w, bg, "Card " + std::to_string(i), {button("B" + std::to_string(i))});
  return p;
}

// The record is reached afresh through the current window on each call, so a count read after a
// paste or deletion is the new one.
UInt32 windowcount(UInt32 windowobject::*field) {
  return recordsof<windowobject>(currentwindow().windowrecord)->*field;
}

TEST(CardClipboard, ACopiedCardPastesWithItsBackgroundReusedInItsOwnWindow) {
  ASSERT_TRUE(openclipproject(cards(2)));
  ASSERT_EQ(cardcopy(&currentwindow()), 0);
  EXPECT_EQ(ask("clipkind"), "cards");
  const std::string reference = ask("cardref");
  // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
  EXPECT_EQ(reference.rfind("Card ID " + std::to_string(currentwindow().cardid) + " of window ID " +
                                std::to_string(currentwindow().windowid) + " of project \"",
                            0),
            0u)
      << reference;
  EXPECT_NE(reference.find(".kv45\""), std::string::npos) << reference;
  // Taken before the paste: the same count afterwards proves the background was reused.
  const UInt32 backgrounds = windowcount(&windowobject::backgrounds);
  ASSERT_EQ(cardpaste(), 0);
  EXPECT_EQ(windowcount(&windowobject::cards), 3u);
  EXPECT_EQ(windowcount(&windowobject::backgrounds), backgrounds);
  EXPECT_EQ(currentwindow().cardnumber, 2) << "the pasted card follows the one shown";
  EXPECT_EQ(countof<spot>(currentwindow().cardspots), 1);

  // The copied card outlives the change of project. The new project has one background of its own,
  // so the paste makes two.
  ASSERT_TRUE(openclipproject(cards(1)));
  ASSERT_EQ(cardpaste(), 0);
  EXPECT_EQ(windowcount(&windowobject::backgrounds), 2u) << "another project gets a new background";
  clearcardclip();
  EXPECT_NE(ask("clipkind"), "cards");
  EXPECT_EQ(ask("cardref"), "");
}

TEST(CardClipboard, TheOnlyCardIsNotDeletedAndOthersAreWithTheirMessage) {
  ASSERT_TRUE(openclipproject(cards(1)));
  // The script session is shared by the suites, so whatever an earlier test logged is emptied
  // first.
  takelog();
  EXPECT_EQ(cardclear(), 105);
  EXPECT_EQ(takelog(), "");
  ASSERT_TRUE(openclipproject(cards(3)));
  ask("gocard 2");
  ASSERT_EQ(cardclear(), 0);
  EXPECT_EQ(takelog(), "c");
  EXPECT_EQ(windowcount(&windowobject::cards), 2u);
  // Deleting card 2 of 3 moves the old third card up to number 2, which its button "B3" confirms
  // below.
  EXPECT_EQ(currentwindow().cardnumber, 2);
  ASSERT_EQ(countof<spot>(currentwindow().cardspots), 1);
  Handle name = recordsof<spot>(currentwindow().cardspots)[0].name;
  EXPECT_EQ(std::string(*name, std::size_t(GetHandleSize(name))), "B3");
}

TEST(CardClipboard, ALockedProjectChangesNothingAndSaysSo) {
  ASSERT_TRUE(openclipproject(cards(2)));
  ASSERT_EQ(cardcopy(&currentwindow()), 0);
  file* project = currentwindow().project;
  project->fs.readonly = 1;
  // On a locked project both calls still return 0; the refusal shows only in the result text,
  // copied before the paste runs so that it is the one cardclear left.
  const short cleared = cardclear();
  Handle result = mainglobals.resulttext;
  const std::string afterclear(*result, std::size_t(GetHandleSize(result)));
  const short pasted = cardpaste();
  project->fs.readonly = 0;
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(pasted, 0);
  EXPECT_EQ(windowcount(&windowobject::cards), 2u);
  EXPECT_EQ(afterclear, "the project is locked");
  clearcardclip();
}

}  // namespace
