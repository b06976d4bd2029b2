// Going to a card and opening windows over real offscreen windows and real project files: the
// closing and opening messages in their order, -991, the window size a background asks for.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <string>
#include <vector>

#include "platform/core/files/catalog.h"
#include "platform/core/pstring.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "commands/saverevert.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/carddoubles.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/handlearrays.h"

namespace {

using messages = std::vector<std::string>;

// p: one 300 x 200 window, cards 1 and 2 on background A, card 3 on B (200 x 200, minimumSize
// 400,300). q: one window, card 1 on background A.
fixtureproject projectp() {
  // The rectangle is top, left, bottom, right: 400 - 100 is 300 wide and 300 - 100 is 200 high.
  // B's minimum size exceeds that both ways, so going to card 3 has to enlarge the window.
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{100, 100, 300, 400};
  const size_t a = addbackground(w, "A");
  const size_t b = addbackground(w, "B");
  w.backgrounds[b].cardwidth = 200;
  w.backgrounds[b].cardheight = 200;
  w.backgrounds[b].userprops = {{"minimumSize", "400,300"}};
  addcard(w, a, "1");
  addcard(w, a, "2");
  addcard(w, b, "3");
  return p;
}

fixtureproject projectq() {
  fixtureproject q;
  fixturewindow& w = addwindow(q, "Other");
  w.rect = Rect{100, 100, 300, 400};
  addcard(w, addbackground(w, "A"), "1");
  return q;
}

// two: windows "Main" (card 1 on background A) and "Side" (card s on background S).
fixtureproject projecttwo() {
  fixtureproject t;
  fixturewindow& main = addwindow(t, "Main");
  main.rect = Rect{100, 100, 300, 400};
  addcard(main, addbackground(main, "A"), "1");
  fixturewindow& side = addwindow(t, "Side");
  side.rect = Rect{120, 120, 320, 420};
  addcard(side, addbackground(side, "S"), "s");
  return t;
}

class GoingToCards : public testing::Test {
 protected:
  // Also called by hand between the rounds of looping tests, so it must build everything again:
  // directory, project files, globals and doubles.
  void SetUp() override {
    EnsureWindowApplication();
    ASSERT_EQ(resetevaluatorstate(), 0);
    const Rect screen{0, 0, 1000, 1000};
    SetOffScreenBounds(&screen);
    ASSERT_TRUE(CreateOffScreen(32));
    FSRef ref{};
    Boolean isfolder = false;
    // emplace destroys the directory of an earlier round before making the new one, so no changed
    // project file carries over.
    dir_.emplace();
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_->path().c_str()), &ref, &isfolder), noErr);
    // The phrases name projects without a folder, so the default folder must be the one the files
    // are written to.
    mainglobals.defaultvolume = ref.volume;
    mainglobals.defaultfolder = SInt32(ref.node);
    addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
    for (auto [name, project] : {std::pair{"p.kv45", projectp()}, std::pair{"q.kv45", projectq()},
                                  std::pair{"two.kv45", projecttwo()}}) {
      Str255 pname;
      SetPascal(pname, name);
      ASSERT_EQ(writefixtureproject(project, ref.volume, SInt32(ref.node), pname, nullptr), noErr);
    }
    mainglobals.current = wind{};
    mainglobals.windcount = 0;
    // Phase 1 makes the next window opened count as the first of start-up.
    mainglobals.startupphase = 1;
    mainglobals.dontlimitwindows = 1;
    mainglobals.purgecaches = 1;
    mainglobals.colourdrawing = 0;
    mainglobals.lockmessages = 0;
    carddouble = carddoubles{};
  }
  void TearDown() override {
    // Comes first because a handler may refer to locals of the test body, which has ended by now.
    carddouble = carddoubles{};
    while (mainglobals.windcount > 0) {
      wind entry{};
      // A copy is taken because the entry leaves the list in dumpwind, while its window and
      // project are needed after that.
      std::memcpy(&entry, *mainglobals.windlist, sizeof(wind));
      for (SInt32 id : {entry.cardstoreid, entry.backstoreid, entry.windowstoreid, SInt32(storewindows), SInt32(storeproject)})
        putvir(entry.project, id);
      WindowRef window = entry.window;
      dumpwind(window);
      DisposeWindow(window);
      // Two windows can share a project, as in two.kv45, so its file is closed only with the last
      // of them.
      if (entry.project && totwind(entry.project) == 0) closevir(entry.project);
    }
    mainglobals.current = wind{};
    DisposeOffScreen();
  }

  // Parses the phrase as a script would and hands the reference to the action only if parsing gave
  // 0. The reference is disposed of either way, and the error returned may come from either step.
  static short withform(const std::string& phrase, short (*action)(form*)) {
    tokenizedscript script(phrase);
    long used = 0;
    form reference{};
    short err = buildform(nullptr, script.token(0), script.chars(), nullptr, &used, &reference, 1);
    if (err == 0) err = action(&reference);
    disposeform(&reference);
    return err;
  }
  // gotowindow works in the current window, whereas open below can add a second one.
  static short go(const std::string& phrase) { return withform(phrase, gotowindow); }
  static short open(const std::string& phrase) {
    return withform(phrase, [](form* f) { return openwindow(f, 0, 0); });
  }
  // p opened at card 1 as start-up opens it; the messages so far forgotten.
  void openp() {
    ASSERT_EQ(open("card 1 of project \"p.kv45\""), 0);
    carddouble.messages.clear();
  }
  static Rect windowrect() {
    return recordsof<windowobject>(mainglobals.current.windowrecord)->rect;
  }

  std::optional<TempDir> dir_;
};

TEST_F(GoingToCards, TheFirstWindowAtStartUpCarriesTheStartUpAndOpeningMessages) {
  ASSERT_EQ(open("card 1 of project \"p.kv45\""), 0);
  EXPECT_EQ(carddouble.messages,
            (messages{"event 2036", "startUp", "openProject", "openWindow", "openBackground A", "openCard 1"}));
  EXPECT_EQ(mainglobals.startupphase, 0);
  EXPECT_EQ(mainglobals.windcount, 1);
  EXPECT_EQ(mainglobals.current.tool, toolbrowse);
  EXPECT_TRUE(IsWindowVisible(mainglobals.current.window));
}

// Closing goes card, then background; opening goes background, then card; background messages
// appear only when the background changes. In the last row "next card" from card 3 wraps round to
// card 1, so B is left for A.
TEST_F(GoingToCards, MessagesOfEachCardChangeComeInTheirOrder) {
  struct {
    std::vector<std::string> gos;
    messages expected;
  } cases[] = {
      {{"next card"}, {"closeCard 1", "openCard 2"}},
      {{"card 3"}, {"closeCard 1", "closeBackground A", "openBackground B", "openCard 3"}},
      {{"this card"}, {}},
      {{"card 3", "next card"}, {"closeCard 1", "closeBackground A", "openBackground B", "openCard 3", "closeCard 3",
                                 "closeBackground B", "openBackground A", "openCard 1"}},
  };
  for (const auto& c : cases) {
    openp();
    for (const std::string& phrase : c.gos) EXPECT_EQ(go(phrase), 0) << phrase;
    EXPECT_EQ(carddouble.messages, c.expected) << c.gos.back();
    // Each row needs a fresh project, since the card reached would otherwise be the next row's
    // start. The framework's own TearDown clears the last SetUp.
    TearDown();
    SetUp();
  }
}

// The outer go logs closeCard 1, and its handler goes to card 3. The card has not changed yet, so
// the inner go sends closeCard 1 again, and the once flag keeps that from starting a third go. The
// inner go completes; the outer one then returns -991 and never opens card 2.
TEST_F(GoingToCards, AGoFromInsideCloseCardEndsTheFirstGoWithNavigatedAway) {
  openp();
  bool once = false;
  carddouble.handler = [&](const std::string& m) -> short {
    if (m == "closeCard 1" && !once) {
      once = true;
      return go("card 3");
    }
    return -1000;
  };
  EXPECT_EQ(go("card 2"), -991);
  EXPECT_EQ(carddouble.messages,
            (messages{"closeCard 1", "closeCard 1", "closeBackground A", "openBackground B", "openCard 3"}));
  EXPECT_EQ(mainglobals.current.cardnumber, 3);
}

// The 5 comes back unchanged and the card stays 1. A result of -1000 means no handler took the
// message, so it does not stop anything.
TEST_F(GoingToCards, AHandlerErrorStopsTheGoWhereItCame) {
  openp();
  carddouble.handler = [](const std::string& m) -> short { return m == "closeCard 1" ? 5 : -1000; };
  EXPECT_EQ(go("card 2"), 5);
  EXPECT_EQ(carddouble.messages, (messages{"closeCard 1"}));
  EXPECT_EQ(mainglobals.current.cardnumber, 1);
}

// The missing card is found before any closing message, so scripts never hear of a leave that does
// not happen.
TEST_F(GoingToCards, AGoToAMissingCardSendsNothing) {
  openp();
  EXPECT_EQ(go("card 9"), 51);
  EXPECT_TRUE(carddouble.messages.empty());
  EXPECT_EQ(mainglobals.current.cardnumber, 1);
}

TEST_F(GoingToCards, WithMessagesLockedACardChangeStillShowsAndRecordsTheCard) {
  openp();
  mainglobals.lockmessages = 1;
  const UInt32 before = mainglobals.current.serial;
  // Opening p may count as a recent card too, so the check is on the difference.
  const int recents = carddouble.recents;
  EXPECT_EQ(go("card 3"), 0);
  EXPECT_TRUE(carddouble.messages.empty());
  EXPECT_EQ(mainglobals.current.cardnumber, 3);
  EXPECT_NE(mainglobals.current.serial, before);
  EXPECT_EQ(carddouble.recents, recents + 1);
}

// Cards 1 and 2 share background A, so no background messages mix in. Under the lock the double
// drops messages of kind 0, yet this one must still arrive.
TEST_F(GoingToCards, LeavingBackgroundEditingIsToldEvenWithMessagesLocked) {
  for (SInt16 locked : {0, 1}) {
    openp();
    mainglobals.current.editingbackground = 1;
    mainglobals.lockmessages = locked;
    EXPECT_EQ(go("card 2"), 0);
    const messages expected = locked ? messages{"editBackgroundChange false"}
                                     : messages{"closeCard 1", "editBackgroundChange false", "openCard 2"};
    EXPECT_EQ(carddouble.messages, expected);
    EXPECT_EQ(mainglobals.current.editingbackground, 0);
    TearDown();
    SetUp();
  }
}

TEST_F(GoingToCards, ABackgroundsMinimumSizeWidensTheWindow) {
  openp();
  EXPECT_EQ(go("card 3"), 0);
  // The stored rectangle and the live window are checked apart, because a resize has to reach
  // both: 300 x 200 becomes 400 x 300.
  const Rect r = windowrect();
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  Rect live{};
  GetWindowBounds(mainglobals.current.window, kWindowContentRgn, &live);
  EXPECT_EQ(live.right - live.left, 400);
  EXPECT_EQ(live.bottom - live.top, 300);
}

// p has a single window, so closeProject follows closeWindow. No startUp appears, because opening
// p already ended the start-up phase.
TEST_F(GoingToCards, AGoToAnotherProjectClosesThisOneAndOpensThat) {
  openp();
  EXPECT_EQ(go("card 1 of project \"q.kv45\""), 0);
  EXPECT_EQ(carddouble.messages, (messages{"closeCard 1", "closeBackground A", "closeWindow", "closeProject",
                                           "event 2036", "openProject", "openWindow", "openBackground A",
                                           "openCard 1"}));
  EXPECT_EQ(mainglobals.windcount, 1);
  Str255 name;
  SetPascal(name, "q.kv45");
  // q's file must head the list of open files with nothing behind it, which shows that p was
  // closed.
  EXPECT_EQ(mainglobals.openfiles, mainglobals.current.project);
  EXPECT_EQ(mainglobals.current.project->next, nullptr) << "p stayed open";
}

// The first open acts as a card change in the existing window. The second asks for the card
// already shown, so it sends nothing, and neither adds a window.
TEST_F(GoingToCards, OpeningAnOpenWindowChangesOrKeepsItsCard) {
  openp();
  EXPECT_EQ(open("card 2"), 0);
  EXPECT_EQ(carddouble.messages, (messages{"closeCard 1", "openCard 2"}));
  carddouble.messages.clear();
  EXPECT_EQ(open("card 2"), 0);
  EXPECT_TRUE(carddouble.messages.empty());
  EXPECT_EQ(mainglobals.windcount, 1);
}

// Event 2036 does not pass through cardsend, so the lock leaves it. startUp was not sent, and so
// the phase must stay 1.
TEST_F(GoingToCards, AFirstWindowOpenedWithMessagesLockedKeepsTheStartUpPhase) {
  mainglobals.lockmessages = 1;
  EXPECT_EQ(open("card 1 of project \"p.kv45\""), 0);
  EXPECT_EQ(carddouble.messages, (messages{"event 2036"}));
  EXPECT_EQ(mainglobals.startupphase, 1);
}

TEST_F(GoingToCards, TheSharedFileHearsShareInitBeforeStartUp) {
  mainglobals.startupphase = 1;
  file shared{};
  mainglobals.sharedfile = &shared;
  EXPECT_EQ(open("card 1 of project \"p.kv45\""), 0);
  // The shared file is a local, so the global is cleared before it goes out of scope.
  mainglobals.sharedfile = nullptr;
  EXPECT_EQ(carddouble.messages, (messages{"event 2036", "shareInit to the shared file", "startUp", "openProject",
                                           "openWindow", "openBackground A", "openCard 1"}));
}

// The window changes but the project stays, so closeWindow and openWindow come without
// closeProject or openProject, and the count stays 1.
TEST_F(GoingToCards, AGoToAnotherWindowOfTheProjectReusesTheWindow) {
  ASSERT_EQ(open("card 1 of project \"two.kv45\""), 0);
  carddouble.messages.clear();
  EXPECT_EQ(go("card 1 of window 2"), 0);
  EXPECT_EQ(carddouble.messages, (messages{"closeCard 1", "closeBackground A", "closeWindow", "openWindow",
                                           "openBackground S", "openCard s"}));
  EXPECT_EQ(mainglobals.windcount, 1);
  EXPECT_EQ(mainglobals.current.windownumber, 2);
  EXPECT_EQ(mainglobals.current.tool, toolbrowse);
}

// Unlike a go, this leaves the current window open: no closing messages are sent and the count
// rises to 2.
TEST_F(GoingToCards, AFurtherWindowOfAnOpenProjectSendsNoOpenProject) {
  ASSERT_EQ(open("card 1 of project \"two.kv45\""), 0);
  const WindowRef first = mainglobals.current.window;
  carddouble.messages.clear();
  EXPECT_EQ(open("card 1 of window 2"), 0);
  EXPECT_EQ(carddouble.messages, (messages{"openWindow", "openBackground S", "openCard s"}));
  EXPECT_EQ(mainglobals.windcount, 2);
  EXPECT_NE(mainglobals.current.window, first);
  EXPECT_NE(mainglobals.current.keyserial, 0u);
  wind behind{};
  EXPECT_TRUE(getwind(first, &behind)) << "the window that was current stays open";
}

std::string cardname(Handle record) {
  // The handle holds bare characters with no length byte or terminator, so its size is the name's
  // length.
  Handle name = recordsof<card>(record)->name;
  return std::string(*name, size_t(GetHandleSize(name)));
}

// The current card's name changed in the cache, not yet written.
void renamecurrentcard(const std::string& name) {
  wind& w = mainglobals.current;
  // Marks the record changed before it is edited; save and revert are then tested against that
  // pending change.
  ASSERT_EQ(changevir(w.project, w.cardstoreid), noErr);
  Handle h = recordsof<card>(w.cardrecord)->name;
  // Resizing may move the block, so *h is read only afterwards.
  SetHandleSize(h, Size(name.size()));
  BlockMoveData(name.data(), *h, Size(name.size()));
}

short command(const std::string& statement, short (*proc)(hier*, atom*, const char*, Handle)) {
  tokenizedscript script(statement);
  return proc(nullptr, script.token(0), script.chars(), nullptr);
}

// Any extra word gives 19. "all" is a word of save only, so "revert all" fails as well.
TEST_F(GoingToCards, SaveAndRevertTakeNothingButTheirWords) {
  openp();
  EXPECT_EQ(command("save x", comsave), 19);
  EXPECT_EQ(command("save all x", comsave), 19);
  EXPECT_EQ(command("revert x", comrevert), 19);
  EXPECT_EQ(command("revert all", comrevert), 19);
}

TEST_F(GoingToCards, ASavedChangeIsInTheFileAtOnce) {
  for (const char* statement : {"save", "save all"}) {
    openp();
    const std::string longname(3000, 'S');  // too long for the card's block: the record moves
    renamecurrentcard(longname);
    EXPECT_EQ(command(statement, comsave), 0);
    // A second file record opens the same project separately, so the name is read from what was
    // written and not from the first record's cache.
    file* second = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    const file* f = mainglobals.current.project;
    ASSERT_EQ(openvir(f->fs.volume, f->fs.folderid, f->fs.shortname, second), noErr);
    Handle stored = nullptr;
    ASSERT_EQ(getvir(second, mainglobals.current.cardstoreid, &stored), noErr);
    EXPECT_EQ(cardname(stored), longname) << statement;
    // The record is given back before its file is closed.
    putvir(second, mainglobals.current.cardstoreid);
    EXPECT_EQ(closevir(second), noErr);
    TearDown();
    SetUp();
  }
}

TEST_F(GoingToCards, RevertDropsTheChangeAndSendsNothing) {
  openp();
  renamecurrentcard("Changed");
  EXPECT_EQ(command("revert", comrevert), 0);
  // Read through the current window again, since revert may have replaced the record.
  EXPECT_EQ(cardname(mainglobals.current.cardrecord), "1");
  EXPECT_TRUE(carddouble.messages.empty());
  // Starts at 1 so that the 0 expected below must come from testvir.
  SInt16 changed = 1;
  EXPECT_EQ(testvir(mainglobals.current.project, mainglobals.current.cardstoreid, &changed), noErr);
  EXPECT_EQ(changed, 0);
}

}  // namespace
