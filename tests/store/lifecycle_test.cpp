// Closing windows, quitting, the fatal path's saving, the memory reserve and the first project.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files/resourcefork.h"
#include "platform/core/preferences.h"
#include "platform/gui/displayloss.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "script/controlcodes.h"
#include "shell/startup.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/exitprogram.h"
#include "store/fatal.h"
#include "store/memoryreserve.h"
#include "store/objectrecords.h"
#include "store/quit.h"
#include "store/resourcefork.h"
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "tests/store/lifecycledoubles.h"
#include "tests/store/openproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

using Sent = std::vector<std::string>;

void recordquit(int status) { lifecycle.quits.push_back(status); }

class LifeCycle : public OpenProject {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    lifecycle = lifecycledoubles{};
    endprogram = recordquit;
    resetwindows();
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Main");
    const size_t bg = addbackground(w, "Paper");
    addcard(w, bg, "First");
    addcard(w, bg, "Second");
    openproject(p);
  }
  void TearDown() override {
    if (!projectstillopen()) f_ = nullptr;
    if (window_ != nullptr && IsValidWindowPtr(window_)) DisposeWindow(window_);
    resetwindows();
    OpenProject::TearDown();
  }
  static void resetwindows() {
    if (mainglobals.windlist) DisposeHandle(mainglobals.windlist);
    mainglobals.windlist = nullptr;
    mainglobals.windcount = 0;
    mainglobals.current = wind{};
    mainglobals.lockmessages = 0;
    mainglobals.windowreopen = 0;
  }
  bool projectstillopen() const {
    for (const file* f = mainglobals.openfiles; f != nullptr; f = f->next)
      if (f == f_) return true;
    return false;
  }

  // The project's first card shown in a real window, as the current window.
  void showfirstcard() {
    WindowDefSpec def{kWindowDefProcID, {}};
    def.u.procID = kWindowDocumentProc;
    const Rect bounds{50, 50, 350, 450};
    ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window_), noErr);
    wind w{};
    firstcardentry(&w);
    w.window = window_;
    w.serial = 7;
    ASSERT_EQ(addwind(&w), 0);
    mainglobals.current = w;
  }
  // A window of another project listed behind the current one.
  void listotherproject() {
    wind other{};
    other.project = reinterpret_cast<file*>(&otherproject_);
    ASSERT_EQ(addwind(&other), 0);
  }

  WindowRef window_ = nullptr;
  int otherproject_ = 0;
};

TEST_F(LifeCycle, TheLastWindowSendsEveryClosingMessageAndQuits) {
  showfirstcard();
  EXPECT_EQ(closewindow(), 0);
  EXPECT_EQ(lifecycle.sent, (Sent{"quitKestravox", "closeCard", "closeBackground", "closeWindow", "closeProject"}));
  EXPECT_EQ(lifecycle.offers, (std::vector<SInt16>{2037, 2017}));
  EXPECT_EQ(lifecycle.quits, std::vector<int>{EXIT_SUCCESS});
  EXPECT_EQ(mainglobals.windcount, 0);
  EXPECT_FALSE(IsValidWindowPtr(window_));
  EXPECT_FALSE(projectstillopen()) << "nothing holds the project any more";
  EXPECT_EQ(mainglobals.current.project, nullptr);
}

TEST_F(LifeCycle, AQuitHandlerThatExitsToTopKeepsTheWindowOpen) {
  showfirstcard();
  lifecycle.onmessage = [](const std::string& m) { return m == "quitKestravox" ? kExitToTop : kPass; };
  EXPECT_EQ(closewindow(), 0);
  EXPECT_EQ(lifecycle.sent, Sent{"quitKestravox"});
  EXPECT_TRUE(lifecycle.quits.empty());
  EXPECT_EQ(mainglobals.windcount, 1);
  EXPECT_TRUE(IsValidWindowPtr(window_));
}

TEST_F(LifeCycle, AHandlerThatGoesElsewhereStopsTheClose) {
  showfirstcard();
  lifecycle.onmessage = [](const std::string& m) {
    if (m == "closeBackground") ++mainglobals.current.serial;
    return kPass;
  };
  EXPECT_EQ(closewindow(), kMovedElsewhere);
  EXPECT_EQ(lifecycle.sent, (Sent{"quitKestravox", "closeCard", "closeBackground"}));
  EXPECT_TRUE(lifecycle.quits.empty());
  EXPECT_EQ(mainglobals.windcount, 1);
}

TEST_F(LifeCycle, AnExternalThatTakesTheLastWindowKeepsItOpenAndStopsTheQuit) {
  showfirstcard();
  lifecycle.takenoffer = 2037;
  EXPECT_NE(closewindow(), 0);
  EXPECT_EQ(lifecycle.offers, std::vector<SInt16>{2037});
  EXPECT_TRUE(lifecycle.quits.empty());
  EXPECT_EQ(mainglobals.windcount, 1);
  EXPECT_TRUE(IsValidWindowPtr(window_));
}

TEST_F(LifeCycle, AScriptErrorOfAClosingMessageIsReturned) {
  showfirstcard();
  lifecycle.onmessage = [](const std::string& m) { return m == "closeWindow" ? short(5) : kPass; };
  EXPECT_EQ(closewindow(), 5);
  EXPECT_TRUE(lifecycle.quits.empty());
}

TEST_F(LifeCycle, ClosingTheLastWindowOfOneOfTwoProjectsClosesThatProjectWithoutQuitting) {
  showfirstcard();
  listotherproject();
  EXPECT_EQ(closewindow(), 0);
  EXPECT_EQ(lifecycle.sent, (Sent{"closeCard", "closeBackground", "closeWindow", "closeProject"}));
  EXPECT_EQ(lifecycle.offers, std::vector<SInt16>{2037});
  EXPECT_TRUE(lifecycle.quits.empty());
  EXPECT_EQ(mainglobals.windcount, 1);
}

TEST_F(LifeCycle, AWindowClosedForReopeningSendsNothingAndStays) {
  showfirstcard();
  mainglobals.windowreopen = 1;
  EXPECT_EQ(closewindow(), 0);
  EXPECT_TRUE(lifecycle.sent.empty());
  EXPECT_TRUE(lifecycle.offers.empty());
  EXPECT_TRUE(lifecycle.quits.empty());
  EXPECT_EQ(mainglobals.windcount, 0);
  EXPECT_TRUE(IsValidWindowPtr(window_)) << "the window is reused";
}

TEST_F(LifeCycle, LockedMessagesCloseAndQuitInSilence) {
  showfirstcard();
  mainglobals.lockmessages = 1;
  EXPECT_EQ(closewindow(), 0);
  EXPECT_TRUE(lifecycle.sent.empty());
  EXPECT_EQ(lifecycle.quits, std::vector<int>{EXIT_SUCCESS});
}

// Quit in the script-error alert closes every window as a close does, in silence: the open
// field is put down before the window is written back, so that what was typed is kept.
TEST_F(LifeCycle, QuittingFromTheErrorAlertPutsTheOpenFieldDownFirst) {
  showfirstcard();
  mainglobals.openfield = 0;
  mainglobals.openfieldwindow = window_;
  mainglobals.lockmessages = 1;
  quitfromerror();
  mainglobals.openfield = -1;
  mainglobals.openfieldwindow = nullptr;
  EXPECT_GE(lifecycle.fielddowns, 1);
  EXPECT_TRUE(lifecycle.sent.empty());
  EXPECT_EQ(mainglobals.windcount, 0);
  EXPECT_EQ(lifecycle.quits, std::vector<int>{EXIT_SUCCESS});
}

TEST_F(LifeCycle, ClosingCountsWindowChangesAndWritesTheCardBack) {
  showfirstcard();
  const UInt16 before = mainglobals.windowchanges;
  ASSERT_EQ(changevir(f_, mainglobals.current.cardstoreid), noErr);
  card* c = reinterpret_cast<card*>(*mainglobals.current.cardrecord);
  ASSERT_EQ(PtrToXHand("Renamed", c->name, 7), noErr);
  mainglobals.windowreopen = 1;  // keeps the program and the project's window count out of it
  listotherproject();
  EXPECT_EQ(closewindow(), 0);
  EXPECT_EQ(mainglobals.windowchanges, UInt16(before + 1));
  f_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  ASSERT_EQ(openvir(volume_, folder_, name_, f_), noErr);
  Str255 name;
  ASSERT_EQ(namevir(f_, ids_.cards[0][0], name), noErr);
  EXPECT_EQ(PascalView(name), "Renamed");
}

TEST_F(LifeCycle, TheHandOverKeysNameTheCurrentCard) {
  showfirstcard();
  mainglobals.current.cardnumber = 2;
  ASSERT_EQ(setuptran(1), noErr);
  const auto card = PrefRead(editordomain(), "trancard");
  const auto file = PrefRead(editordomain(), "tranfile");
  ASSERT_TRUE(card && file);
  EXPECT_EQ(card->number, 2);
  EXPECT_EQ(PrefRead(editordomain(), "tranwind")->number, 1);
  EXPECT_NE(file->text.find("/Project"), std::string::npos) << file->text;
  EXPECT_GT(PrefRead(editordomain(), "trantime")->number, 0);
  ASSERT_EQ(setuptran(0), noErr);
  EXPECT_EQ(PrefRead(editordomain(), "trancard")->number, 0);
}

TEST_F(LifeCycle, HandOverValuesAreWrittenAsTheyWereTaken) {
  showfirstcard();
  mainglobals.current.cardnumber = 2;
  handover values;
  ASSERT_EQ(takehandover(1, &values), noErr);
  mainglobals.current.cardnumber = 3;  // the window moved on, or closed, before the quit went ahead
  writehandover(values);
  EXPECT_EQ(PrefRead(editordomain(), "trancard")->number, 2);
  EXPECT_EQ(PrefRead(editordomain(), "tranfile")->text, values.path);
}

TEST_F(LifeCycle, QuittingHidesTheMessageBoxAndClosesWhatIsOpen) {
  quitfile();
  EXPECT_EQ(lifecycle.messageboxhides, 1);
  EXPECT_EQ(lifecycle.killalls, 1);
  EXPECT_EQ(lifecycle.quits, std::vector<int>{EXIT_SUCCESS});
}

using LifeCycleDeathTest = LifeCycle;

// Another project's unsaved change survives a store error that ends the program.
TEST_F(LifeCycleDeathTest, AFatalErrorSavesWhatTheOpenProjectsChanged) {
  // The child must write into this test's folder: forked, not re-run.
  GTEST_FLAG_SET(death_test_style, "fast");
  const SInt32 id = ids_.cards[0][1];
  EXPECT_EXIT(
      {
        Handle object = nullptr;
        getvir(f_, id, &object);
        changevir(f_, id);
        PtrToXHand("Kept", reinterpret_cast<card*>(*object)->name, 4);
        checkerr(101);
      },
      testing::ExitedWithCode(EXIT_FAILURE), "");
  reopen();
  Str255 name;
  ASSERT_EQ(namevir(f_, id, name), noErr);
  EXPECT_EQ(PascalView(name), "Kept");
}

// The display going away ends the run with its own status, unless a signal already ended it: a
// display lost while the signal's quit writes back keeps the signal's status.
TEST_F(LifeCycleDeathTest, ALostDisplayKeepsTheStatusOfASignalBeforeIt) {
  const struct {
    int noted;
    int status;
  } cases[] = {{0, kExitDisplayLost}, {kExitSignalBase + SIGTERM, kExitSignalBase + SIGTERM}};
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          endprogram = exitprogram;
          noteexitstatus(c.noted);
          OnDisplayLost(kExitDisplayLost, quitondisplayloss);
          DisplayLost();
        },
        testing::ExitedWithCode(c.status), "lost its display")
        << c.noted;
  }
}

// The engine's own resources, which hold the texts of the alerts.
void loadresources() {
  std::string problem;
  ASSERT_EQ(loadapplication(&problem), 0) << problem;
}

TEST(FatalDeathTest, AnUnnamedCodeIsShownAsItsNumber) {
  loadresources();
  EXPECT_EXIT(checkerr(50), testing::ExitedWithCode(EXIT_FAILURE), "code 50");
  EXPECT_EXIT(checkerr(-108), testing::ExitedWithCode(EXIT_FAILURE), "run out of memory");
}

TEST(MemoryReserve, ColourDrawingKeepsTheLargerReserve) {
  struct Case {
    SInt64 block;
    SInt16 colour;
    SInt32 available;
  };
  const auto saved = largestfreeblock;
  const SInt16 colour = mainglobals.colourdrawing;
  static SInt64 block = 0;
  largestfreeblock = [] { return block; };
  for (const Case& c : {Case{1000000, 0, 940000}, Case{1000000, 1, 880000}, Case{-1, 0, INT32_MAX - 60000},
                        Case{SInt64(1) << 40, 1, INT32_MAX - 120000}}) {
    block = c.block;
    mainglobals.colourdrawing = c.colour;
    EXPECT_EQ(availmem(), c.available) << c.block << " colour " << c.colour;
  }
  largestfreeblock = saved;
  mainglobals.colourdrawing = colour;
}

class FirstProject : public ::testing::Test {
 protected:
  void SetUp() override {
    lifecycle = lifecycledoubles{};
    settings_ = mainglobals.settings;
    mainglobals.settings = NewHandleClear(36);
    if (const char* folder = std::getenv("KV_RESOURCES_DIR")) resources_ = folder;
  }
  void TearDown() override {
    DisposeHandle(mainglobals.settings);
    mainglobals.settings = settings_;
    mainglobals.current = wind{};
    if (resources_.empty()) unsetenv("KV_RESOURCES_DIR");
    else setenv("KV_RESOURCES_DIR", resources_.c_str(), 1);
  }
  // A standalone; with its project, a Resources folder of its own that holds a main.kv45.
  void standalone(bool withproject = true) {
    (*mainglobals.settings)[0] = 1;
    if (!withproject) return;
    const std::string folder = bundle_.file("Resources");
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/main.kv45") << "";
    setenv("KV_RESOURCES_DIR", folder.c_str(), 1);
  }
  Handle settings_ = nullptr;
  std::string resources_;
  TempDir bundle_;
};

TEST_F(FirstProject, OnlyAStandaloneOpensItsOwnProject) {
  EXPECT_EQ(amialone(), 0);
  EXPECT_EQ(finderfile(), 0);
  EXPECT_TRUE(lifecycle.opened.empty());
  standalone();
  EXPECT_NE(amialone(), 0);
  mainglobals.allowinterrupts = 1;
  EXPECT_EQ(finderfile(), 0);
  ASSERT_EQ(lifecycle.opened.size(), 1u);
  EXPECT_TRUE(lifecycle.opened[0].ends_with(":Resources:main.kv45")) << lifecycle.opened[0];
  EXPECT_EQ(mainglobals.allowinterrupts, 0);
}

using FirstProjectDeathTest = FirstProject;

TEST_F(FirstProjectDeathTest, AStandaloneThatCannotOpenItsProjectEndsWithTheStartUpError) {
  loadresources();
  standalone();
  for (const short result : {short(5), short(-43), kMovedElsewhere}) {
    lifecycle.openresult = result;
    EXPECT_EXIT(finderfile(), testing::ExitedWithCode(EXIT_FAILURE), "The project could not be opened") << result;
  }
}

TEST_F(FirstProjectDeathTest, AStandaloneWithoutItsProjectSaysItCannotBeFound) {
  loadresources();
  standalone(false);
  EXPECT_EXIT(finderfile(), testing::ExitedWithCode(EXIT_FAILURE),
              "The project could not be opened: The project file cannot be found");
}

TEST_F(FirstProject, ADocumentOpensAtItsFirstCard) {
  Str255 name;
  SetPascal(name, "Notes.kv45");
  EXPECT_EQ(lowopen(name, 1, 2), 0);
  EXPECT_EQ(lifecycle.opened, Sent{"Notes.kv45"});
  lifecycle.openresult = kMovedElsewhere;
  EXPECT_EQ(lowopen(name, 1, 2), kMovedElsewhere) << "no window is open";
  lifecycle.openresult = 44;
  EXPECT_EQ(lowopen(name, 1, 2), 44);
}

}  // namespace

namespace {

TEST_F(LifeCycle, AResourceForkOpensOnceRedrawsTheProjectsWindowsAndCloses) {
  ASSERT_EQ(FSCreateResourceFork(&f_->fs.ref), noErr);
  showfirstcard();
  CGrafPtr port = GetWindowPort(mainglobals.current.window);
  QDFlushPortBuffer(port, nullptr);
  doresources(f_, 1);
  const SInt16 fork = f_->fs.resourcefork;
  ASSERT_GT(fork, 0);
  EXPECT_EQ(CurResFile(), fork);
  EXPECT_TRUE(QDIsPortBufferDirty(port)) << "the project's one window is drawn again";
  QDFlushPortBuffer(port, nullptr);
  doresources(f_, 1);
  EXPECT_EQ(f_->fs.resourcefork, fork) << "an open fork is only made current";
  EXPECT_FALSE(QDIsPortBufferDirty(port));
  doresources(f_, 0);
  EXPECT_EQ(f_->fs.resourcefork, 0);
  f_->application = 1;
  doresources(f_, 1);
  EXPECT_EQ(f_->fs.resourcefork, 0) << "an application's fork is its own";
  f_->application = 0;
}

}  // namespace
