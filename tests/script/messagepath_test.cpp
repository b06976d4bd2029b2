// Message paths over a written project with an open window: path orders and lengths, targets,
// the lock on messages, a closed window, the transition origin and the script slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "platform/core/pstring.h"
#include "script/hiercache.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/scriptslots.h"
#include "script/sendentries.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "system/probes.h"
#include "tests/script/pathfixture.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"

namespace {

ConstStr255Param pascal(const std::string& text) {
  // Each call overwrites the same buffer, so a result is good only until the next call, and one
  // expression cannot hold two different names.
  static Str255 buffer;
  SetPascal(buffer, text);
  return buffer;
}

class MessagePath : public PathFixture {
 protected:
  Handle cardspots() const { return shown_.location.cardspots; }
  Handle backspots() const { return shown_.location.backspots; }
  // The one built-in call of a send, checked to be the only one.
  builtincall only() {
    EXPECT_EQ(calls.size(), 1u);
    // EXPECT_EQ lets the test go on after a failure, so an empty list must not reach `back()`.
    return calls.empty() ? builtincall{} : calls.back();
  }
  std::string card() const { return "card ID " + std::to_string(shown_.location.cardid) + " of " + window(); }
  std::string window() const {
    return "window ID " + std::to_string(shown_.location.windowid) + " of project \"" + folder_ + "\"";
  }
};

// Entries up to the shared-file level, and the slot entries' kinds around the object levels.
std::vector<int> withslots(std::vector<int> levels) {
  // Ten empty entries stand on either side of the object levels and the entry of kind 7 comes
  // last. That makes 21 entries plus the levels: a card's path with levels 3, 4, 5 and 6 has 25.
  std::vector<int> kinds(10, 0);
  kinds.insert(kinds.end(), levels.begin(), levels.end());
  kinds.insert(kinds.end(), 10, 0);
  kinds.push_back(7);
  return kinds;
}

TEST_F(MessagePath, EachReceiverHasItsLevelsBetweenTheSlots) {
  // The fixture owns this descriptor until TearDown, so the menu pointer that the lambdas below
  // use stays good through all the sends.
  objread* menu = reference("menu 1 of project \"fixture.kv45\"");
  ASSERT_NE(menu, nullptr);
  struct probe {
    const char* what;
    std::function<short()> send;
    std::vector<int> levels;
  };
  // No script in the project handles `probe`, so the message passes every level and reaches the
  // recording built-in command. A menu takes kind 2, as a button does, and an item adds kind 1
  // before it. Both then continue through the card's levels.
  const std::vector<probe> probes = {
      {"button", [&] { return spotsend(kLockOrdinary, cardspots(), 1, pascal("probe"), window_); }, {2, 3, 4, 5, 6}},
      {"card", [&] { return cardsend(pascal("probe"), kLockOrdinary, window_); }, {3, 4, 5, 6}},
      {"background", [&] { return backsend(pascal("probe"), window_); }, {4, 5, 6}},
      {"window", [&] { return windsend(pascal("probe"), window_); }, {5, 6}},
      {"project", [&] { return filesend(pascal("probe"), window_); }, {6}},
      {"menu", [&] { return menusend(&menu->menu, pascal("probe"), window_); }, {2, 3, 4, 5, 6}},
      {"item", [&] { return itemsend(&menu->menu, 1, pascal("probe"), window_); }, {1, 2, 3, 4, 5, 6}},
  };
  for (const probe& p : probes) {
    // The records of earlier receivers have to go, or `only` would count them too.
    calls.clear();
    EXPECT_EQ(p.send(), 0) << p.what;
    const builtincall call = only();
    EXPECT_EQ(call.word, "probe") << p.what;
    EXPECT_EQ(call.kinds, withslots(p.levels)) << p.what;
    EXPECT_EQ(call.kinds.size(), 21 + p.levels.size()) << p.what;
  }
}

TEST_F(MessagePath, AButtonsPathNamesItsContainersAndMakesItTheTarget) {
  // Spot 0 is B1, whose mouseUp handler runs `clicked`. No script handles that word, so it arrives
  // at the recorder while the send is still under way, with the path and target in place.
  EXPECT_EQ(spotsend(kLockOrdinary, cardspots(), 0, pascal("mouseUp"), window_), 0);
  const builtincall call = only();
  EXPECT_EQ(call.word, "clicked");  // the button's own handler ran
  const std::string button = "card button ID " + std::to_string(recordsof<spot>(cardspots())[0].id) + " of " + card();
  EXPECT_EQ(call.target, button);
  // The order runs from the button outwards. The recorder skips entries without a reference text,
  // so the empty slots and the unset shared file add nothing and five levels remain.
  const std::vector<std::string> levels = {
      button, card(), "bkgnd ID " + std::to_string(shown_.location.backid) + " of " + window(), window(),
      "project \"" + folder_ + "\""};
  EXPECT_EQ(call.levels, levels);
  EXPECT_EQ(text(mainglobals.targettext), "") << "the target is given back after the send";
}

TEST_F(MessagePath, TheSharedFileAloneIsOneLevelAndTheSharedWindowProjectIsNotThereTwice) {
  EXPECT_EQ(sharesend(pascal("probe")), kErrNoSharedFile);
  mainglobals.sharedfile = shown_.location.project;
  EXPECT_EQ(sharesend(pascal("probe")), 0);
  builtincall call = only();
  // The recorder stops after the first entry of kind 7, so a single kind means that the path
  // begins with the shared file.
  EXPECT_EQ(call.kinds, std::vector<int>({7}));
  EXPECT_EQ(call.target, folder_);  // the shared file's path
  calls.clear();
  EXPECT_EQ(cardsend(pascal("probe"), kLockOrdinary, window_), 0);
  call = only();
  // The four are card, background, window and project. A fifth would mean that the same project is
  // searched a second time as the shared file.
  EXPECT_EQ(call.levels.size(), 4u) << "the shared-file level is empty when it is the window's project";
}

TEST_F(MessagePath, ALockedMessageStaysUnsentUnlessItsLockKindPasses) {
  mainglobals.lockmessages = 1;
  // A message held back by the lock still returns 0, so the result alone does not tell whether it
  // was sent. The empty `calls` does.
  EXPECT_EQ(cardsend(pascal("openCard"), kLockOrdinary, window_), 0);
  EXPECT_EQ(spotsend(kLockOrdinary, cardspots(), 0, pascal("mouseUp"), window_), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(cardsend(pascal("openCard"), kLockIgnored, window_), 0);
  // The card's script has no openCard handler, so the message itself ends up at the built-in
  // commands and is recorded under its own name.
  EXPECT_EQ(only().word, "openCard");
  mainglobals.lockmessages = 0;
}

TEST_F(MessagePath, AWindowThatIsNotOpenChangesNothing) {
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{60, 60, 160, 160};
  WindowRef other = nullptr;
  // This window exists but was never entered in the window list. It must be refused with the same
  // error as a null window.
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &other), noErr);
  const Handle target = mainglobals.targettext;
  for (WindowRef w : {other, static_cast<WindowRef>(nullptr)}) {
    EXPECT_EQ(cardsend(pascal("probe"), kLockOrdinary, w), kErrNotOpen);
    EXPECT_EQ(spotsend(kLockOrdinary, cardspots(), 0, pascal("probe"), w), kErrNotOpen);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(mainglobals.current.window, nullptr);
  // The handle itself is compared, not its text, so even an exchange for another handle with equal
  // text would be noticed.
  EXPECT_EQ(mainglobals.targettext, target);
  EXPECT_EQ(mainglobals.currentpath, nullptr);
  DisposeWindow(other);
}

TEST_F(MessagePath, TheTransitionOriginIsACardButtonsCentreOrTheWindowsCentre) {
  const Rect window = recordsof<windowobject>(shown_.location.windowrecord)->rect;
  Point centre{};
  rectoloc(&window, &centre);
  // A background button has a rectangle of its own, yet the origin is expected at the window's
  // centre. Only the card button below gives its own centre.
  EXPECT_EQ(spotsend(kLockOrdinary, backspots(), 0, pascal("probe"), window_), 0);
  EXPECT_EQ(mainglobals.transitionloc.h, centre.h);
  EXPECT_EQ(mainglobals.transitionloc.v, centre.v);
  Rect button = recordsof<spot>(cardspots())[0].rect;
  Point expected{};
  // The origin is measured from the window's corner. With a window at left 10, a button edge at 40
  // counts as 30.
  OffsetRect(&button, SInt16(-window.left), SInt16(-window.top));
  rectoloc(&button, &expected);
  EXPECT_EQ(spotsend(kLockOrdinary, cardspots(), 0, pascal("probe"), window_), 0);
  EXPECT_EQ(mainglobals.transitionloc.h, expected.h);
  EXPECT_EQ(mainglobals.transitionloc.v, expected.v);
}

TEST_F(MessagePath, FrontSlotsFillFromTheLastAndRemovingMovesLaterOnesUp) {
  std::vector<std::string> names;
  for (int i = 1; i <= 7; ++i) {
    objread* b = reference("card button \"B" + std::to_string(i) + "\" of card 1 of project \"fixture.kv45\"");
    ASSERT_NE(b, nullptr);
    b->location.window = window_;
    usingscript(kFrontSlots, nullptr, b, 1);
    // The first call already holds a slot for this button. If the second took another, three
    // buttons would fill the six slots and the checks on their order would fail.
    usingscript(kFrontSlots, nullptr, b, 1);  // twice changes nothing
  }
  auto slotnames = [] {
    std::vector<std::string> seen;
    // Thirty characters reach past the button's ID, which is enough to tell the buttons apart. An
    // entry of kind 0 is an empty slot and is shown as "-".
    for (const hierslot& s : prehiers) seen.push_back(s.entry.kind == 0 ? "-" : text(s.entry.reftext).substr(0, 30));
    return seen;
  };
  const std::vector<std::string> full = slotnames();
  for (int slot = 0; slot < 6; ++slot) {
    EXPECT_NE(full[size_t(slot)], "-") << slot;
    // Each entry points to itself in its own slot. A move to another slot therefore has to set
    // this pointer anew.
    EXPECT_EQ(prehiers[size_t(slot)].entry.slotptr, &prehiers[size_t(slot)].entry);
  }
  // The seventh was ignored: six different buttons, the first in slot 5.
  EXPECT_EQ(text(prehiers[5].entry.reftext).find("card button ID"), 0u);
  fred listed{};
  ASSERT_EQ(hiertofred(1, &listed), 0);
  // The listing holds one return for each filled slot, so six returns also show that the seventh
  // button got none.
  EXPECT_EQ(std::count(fredaddr(&listed), fredaddr(&listed) + getfredsize(&listed), '\r'), 6);
  disposfred(&listed);

  // Removing the script of slot 3 moves slots 0-2 one place up.
  objread* third = held_[2];  // B3, inserted third: slot 3
  usingscript(kFrontSlots, nullptr, third, 0);
  const std::vector<std::string> after = slotnames();
  // Filled slots stay together at the high end, so the gap appears at 0. The old slots 0 to 2 are
  // now 1 to 3, and slots 4 and 5, behind the removed one, keep their places.
  EXPECT_EQ(after[0], "-");
  EXPECT_EQ(after[1], full[0]);
  EXPECT_EQ(after[3], full[2]);
  EXPECT_EQ(after[4], full[4]);

  // A message path searches the slots first, slot 0 first.
  calls.clear();
  EXPECT_EQ(cardsend(pascal("probe"), kLockOrdinary, window_), 0);
  // Slot 0 is empty and the recorder leaves out empty entries, so the first level recorded is the
  // script in slot 1.
  EXPECT_EQ(only().levels.front().substr(0, 30), after[1]);
}

TEST_F(MessagePath, AScriptChangedWhileItsHandlerRunsIsUsedFromTheNextMessageOn) {
  // This runs from inside the recorder, while the card's handler is waiting on `cardsaw`.
  // Returning true takes the word, so the outer call is not recorded.
  extra = [](const std::string& word, hier*, atom*, const char*, Handle) {
    if (word != "cardsaw") return false;
    static bool changing = true;
    // The nested send below runs the old handler, which issues `cardsaw` again. With the flag down
    // that one is refused here and recorded, which gives the single call expected after the send.
    // Without the flag the script would be replaced and sent again without end.
    if (!changing) return false;
    changing = false;
    ::card* c = recordsof<::card>(mainglobals.current.cardrecord);
    DisposeHandle(c->script);
    // The 34 bytes are 11 + 1 + 9 + 1 + 12, up to the end of `end fromcard`. The last return is
    // left out.
    PtrToHand("on fromcard\r  changed\rend fromcard\r", &c->script, 34);
    // PtrAndHand appends, so the handle is emptied first and then holds just the target's
    // reference text. `markhier` gets that text with 3, the kind a card has in a path.
    SetHandleSize(mainglobals.targhand, 0);
    PtrAndHand(*mainglobals.targettext, mainglobals.targhand, GetHandleSize(mainglobals.targettext));
    markhier(3, mainglobals.targhand);
    cardsend(pascal("fromcard"), kLockOrdinary, mainglobals.current.window);  // still the old script
    changing = true;
    return true;
  };
  EXPECT_EQ(cardsend(pascal("fromcard"), kLockOrdinary, window_), 0);
  // This has to stop the test when nothing was recorded, since the next line reads the first
  // element.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].word, "cardsaw");
  calls.clear();
  EXPECT_EQ(cardsend(pascal("fromcard"), kLockOrdinary, window_), 0);
  EXPECT_EQ(only().word, "changed");
}

}  // namespace

namespace {

ConstStr255Param pascaltext(const std::string& text) {
  // As with `pascal`, the buffer is shared by all calls and the next call overwrites the text.
  static Str255 buffer;
  SetPascal(buffer, text);
  return buffer;
}

class EvalSend : public PathFixture {};

TEST_F(EvalSend, AnExpressionInTheCurrentCardsPath) {
  struct row {
    const char* text;
    short result;
    const char* value;
  };
  // Only "3 + 4" yields a value. The empty text also returns 0 but must leave the value as it was,
  // which is why each round starts with "untouched" in it.
  for (const row& r : {row{"3 + 4", 0, "7"}, row{"hello", 2, ""}, row{"3 4", 19, ""}, row{"", 0, "untouched"}}) {
    fred value{};
    charstonewfred("untouched", 9, &value);
    EXPECT_EQ(evalsend(pascaltext(r.text), &value), r.result) << r.text;
    // For a row that fails, both sides become empty strings, so the value after an error is left
    // unchecked.
    EXPECT_EQ(r.result == 0 ? valuetext(value) : std::string(), std::string(r.result == 0 ? r.value : "")) << r.text;
    disposfred(&value);
  }
  // Two of the rows end in an error, so this also shows that a failed evaluation gives its send
  // level back.
  EXPECT_EQ(mainglobals.senddepth, 0);
}

}  // namespace
