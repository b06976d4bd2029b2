// open and close: the print-job grammar, the window forms and their results, closing windows and
// projects through the life-cycle hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands/openclose.h"
#include "media/mediaroutes.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/lifecycleroutes.h"
#include "tests/commands/navigationfixture.h"

namespace {

// Runs open and close statements and checks the error number each answers, the globals it leaves
// and the calls that reach the print, window and life-cycle hooks. The hooks are lambdas without
// captures, so they share their records and prepared answers with the tests through variables at
// namespace level or static members. OpenClose resets that state before a test and empties the
// hooks after it. CloseProject adds a filled window list on top and calls closeprojectwindows
// directly.
struct printcall {
  SInt16 mode;
  std::string path;
};
std::vector<printcall> printjobs;
short printanswer = 0;
short pageanswer = 0;
int releases = 0;

class OpenClose : public NavigationTest {
 protected:
  // The base SetUp comes first, then the hooks start from an empty set, so a hook not set here
  // stays empty. The flags, options and job state are zeroed because statements add to them or
  // branch on them.
  void SetUp() override {
    NavigationTest::SetUp();
    printjobs.clear();
    printanswer = pageanswer = 0;
    releases = 0;
    mediahooks = mediaroutes{};
    mediahooks.openbatchprintsession = [](SInt16 mode, ConstStr255Param path) {
      // The path is a Pascal string: byte 0 holds the length and the text starts at byte 1, with
      // no ending null to rely on.
      printjobs.push_back({mode, std::string(reinterpret_cast<const char*>(path + 1), path[0])});
      return printanswer;
    };
    mediahooks.pagefile = [] { return pageanswer; };
    mediahooks.pagesetup = [] { return pageanswer; };
    mediahooks.MyReleasePageFormat = [] { ++releases; };
    mediahooks.MyReleasePrintSettings = [] { ++releases; };
    mediahooks.MyReleasePrintSession = [] { ++releases; };
    mainglobals.printdialogflags = 0;
    mainglobals.printjoboptions = 0;
    mainglobals.batchprintstate = 0;
  }
  // The hooks are globals and would outlive the test. The life-cycle hooks are emptied here too,
  // which also covers those that CloseProject sets.
  void TearDown() override {
    mediahooks = mediaroutes{};
    lifecyclehooks = lifecycleroutes{};
    NavigationTest::TearDown();
  }
  std::string jobname() const {
    return std::string(reinterpret_cast<const char*>(mainglobals.printjobname + 1), mainglobals.printjobname[0]);
  }
};

// The destination chooses the mode handed to the hook: 1 with none named, 4 for preview, 2 for a
// file, whose path comes along. A job without a name is called Untitled.
TEST_F(OpenClose, PrintJobDestinationsAndOptions) {
  EXPECT_EQ(run("open print job"), 0);
  EXPECT_EQ(jobname(), "Untitled");
  EXPECT_EQ(run("open print job \"Report\" to preview"), 0);
  EXPECT_EQ(jobname(), "Report");
  EXPECT_EQ(run("open print job to file \"/tmp/out.pdf\" without dialog or progress"), 0);
  // ASSERT rather than EXPECT, since the lines below index the three records and would read past
  // the end of a shorter vector.
  ASSERT_EQ(printjobs.size(), 3u);
  EXPECT_EQ(printjobs[0].mode, 1);
  EXPECT_EQ(printjobs[1].mode, 4);
  EXPECT_EQ(printjobs[2].mode, 2);
  EXPECT_EQ(printjobs[2].path, "/tmp/out.pdf");
  EXPECT_EQ(mainglobals.printdialogflags, kPageSetupDone);
  EXPECT_EQ(mainglobals.printjoboptions, kNoPrintProgress);
  EXPECT_EQ(run("open print job without dialogs"), 0);
  EXPECT_EQ(mainglobals.printdialogflags, kPageSetupDone | kNoPrintDialogs);  // added to the others
}

// Each malformed statement must be refused before the hook is called, so printjobs stays empty to
// the end of the loop.
TEST_F(OpenClose, MalformedPrintJobsStartNone) {
  const struct {
    const char* statement;
    short error;
  } cases[] = {
      {"open print job to file \"\"", 2}, {"open print job without or dialog", 2}, {"open print jobs", 2},
      {"open print job to printer", 2},   {"open print job without colour", 19},  {"open print job \"a\" now", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.statement), c.error) << c.statement;
  EXPECT_TRUE(printjobs.empty());
  // With windows restricted, the well-formed statement answers 175 instead of starting a job.
  setwindowrestricted(1);
  EXPECT_EQ(run("open print job"), 175);
  EXPECT_EQ(run("open print"), 2);  // the job test comes first
}

// Unlike open print job, which adds its flags to those already set, open printing replaces them:
// after "without dialogs" only kNoPrintDialogs is left, not kPageSetupDone as well.
TEST_F(OpenClose, PrintingSessionAndPageSetup) {
  EXPECT_EQ(run("open printing without dialog"), 0);
  EXPECT_EQ(mainglobals.printdialogflags, kPageSetupDone);
  EXPECT_EQ(run("open printing without dialogs"), 0);
  EXPECT_EQ(mainglobals.printdialogflags, kNoPrintDialogs);
  // An answer of 62 from the page hooks counts as a cancel: the statement still answers 0 and a
  // text goes to the result. The value stays set for the first open pageSetup below, which answers
  // 0 too.
  pageanswer = 62;
  EXPECT_EQ(run("open printing"), 0);
  EXPECT_EQ(mainglobals.printdialogflags, kNoPrintDialogs);  // restored after the cancel
  EXPECT_FALSE(result().empty());
  EXPECT_EQ(run("open pageSetup"), 0);
  // Another answer, here 135, is passed on as the statement's error.
  pageanswer = 135;
  EXPECT_EQ(run("open pageSetup"), 135);
  EXPECT_EQ(run("close printing"), 0);
  // One call to each of the three release hooks; closing also clears the dialog flags.
  EXPECT_EQ(releases, 3);
  EXPECT_EQ(mainglobals.printdialogflags, 0);
}

TEST_F(OpenClose, WindowFormsGoThroughOpenwindow) {
  EXPECT_EQ(run("open card 2 of window 3"), 0);
  EXPECT_EQ(run("open invisible next card"), 0);
  setwindowrestricted(1);
  EXPECT_EQ(run("open inv next card"), 0);  // restricted windows open visible
  setwindowrestricted(0);
  // One entry for each of the three opens: visible, invisible, then visible again because of the
  // restriction.
  ASSERT_EQ(switcher.openedinvisible, (std::vector<SInt16>{0, 1, 0}));
  EXPECT_EQ(switcher.gone[0].windowvalue, 3);
  // The startUp form moves the phase from 1 to 2, so it has to be set to 1 first.
  mainglobals.startupphase = 1;
  EXPECT_EQ(run("open with startUp \"Other\""), 0);
  EXPECT_EQ(mainglobals.startupphase, 2);
  EXPECT_EQ(run("open step"), 0);
  EXPECT_EQ(run("close step"), 0);
}

TEST_F(OpenClose, FailuresOfOpeningBecomeResultTexts) {
  for (const short failure : {57, 69, 72}) {
    switcher.answer = failure;
    // Emptied before each run, so that a text found afterwards must come from this failure and not
    // from the one before.
    setresult("");
    EXPECT_EQ(run("open \"Other\""), 0) << failure;
    EXPECT_FALSE(result().empty()) << failure;
  }
  // -991 is swallowed and the statement answers 0, while 61 below reaches the script as an error.
  switcher.answer = -991;
  EXPECT_EQ(run("open \"Other\""), 0);
  switcher.answer = 61;
  EXPECT_EQ(run("open \"Other\""), 61);
}

// Without the media layer (its hooks empty) the media forms answer 124; what they do with it is
// in the golden scripts (films, movies, sounds, pics, user files).
TEST_F(OpenClose, MediaFormsWithoutTheMediaLayerAnswer124) {
  // Takes away the print hooks that SetUp installed, leaving no media hook at all.
  mediahooks = mediaroutes{};
  for (const char* statement : {"open film \"f\"", "open movie \"m\"", "open sound \"s\"", "open file \"x\"",
                                "open pics \"p\"", "close film", "close movie", "close sound", "close file \"x\"",
                                "close pics"}) {
    EXPECT_EQ(run(statement), 124) << statement;
  }
  // The restriction is tested before the media hooks for movies, sounds and windows, which now
  // answer 175. The film forms are not restricted and still answer 124.
  setwindowrestricted(1);
  EXPECT_EQ(run("open movie \"m\""), 175);
  EXPECT_EQ(run("open film \"f\""), 124);
  EXPECT_EQ(run("close film"), 124);
  EXPECT_EQ(run("close sound"), 175);
  EXPECT_EQ(run("close window 2"), 175);
}

TEST_F(OpenClose, ClosePrintJobOnlyWhenOneIsOpen) {
  int closes = 0;
  static int* counter = &closes;
  mediahooks.closebatchprintsession = [](SInt16) -> short {
    ++*counter;
    return 0;
  };
  // The word job is required. With no job open the full statement answers 0 without calling the
  // hook, so the count of 1 at the end comes from the last run alone.
  EXPECT_EQ(run("close print"), 2);
  EXPECT_EQ(run("close print job"), 0);
  mainglobals.batchprintstate = kBatchPrintOpen;
  EXPECT_EQ(run("close print job"), 0);
  EXPECT_EQ(closes, 1);
}

// A missing "windows" answers 2. After "and" exactly one complete statement must follow: a word
// too many or nothing at all answers 19.
TEST_F(OpenClose, CloseAllWindowsNeedsTheWordWindows) {
  EXPECT_EQ(run("close all"), 2);
  EXPECT_EQ(run("close all windows and stop now"), 19);
  EXPECT_EQ(run("close all windows and"), 19);
}

// Windows of two projects in the list; closing one removes its entry, and a closing handler may
// close another window as well.
class CloseProject : public OpenClose {
 protected:
  // Lists windows with serials 1 to 4, where 2 belongs to the other project. The list's size and
  // windcount are reset together, as they must agree.
  void SetUp() override {
    OpenClose::SetUp();
    if (mainglobals.windlist == nullptr) mainglobals.windlist = NewHandle(0);
    SetHandleSize(mainglobals.windlist, 0);
    mainglobals.windcount = 0;
    closed.clear();
    alsoclose = 0;
    for (UInt32 serial = 1; serial <= 4; ++serial) {
      wind entry{};
      entry.project = serial == 2 ? other : mine;
      entry.keyserial = serial;
      // Made-up window references, 0x1000 to 0x4000, distinct so that remove can take out exactly
      // one entry.
      entry.window = reinterpret_cast<WindowRef>(uintptr_t(0x1000 * serial));
      ASSERT_EQ(addwind(&entry), 0);
    }
    lifecyclehooks.closewindow = [] {
      closed.push_back(mainglobals.current.keyserial);
      remove(mainglobals.current.keyserial);
      // The exchange clears alsoclose before removing, so the second window is taken out during
      // the first close only.
      if (alsoclose != 0) remove(std::exchange(alsoclose, 0));
      return short(0);
    };
  }
  void TearDown() override {
    SetHandleSize(mainglobals.windlist, 0);
    mainglobals.windcount = 0;
    mainglobals.current = wind{};
    OpenClose::TearDown();
  }
  // Finds the entry by serial and drops it by its window reference; a serial no longer listed is
  // ignored.
  static void remove(UInt32 serial) {
    wind entry{};
    if (getflip(serial, &entry)) dumpwind(entry.window);
  }
  // Made-up addresses that serve only to tell the two projects apart; the tests never read through
  // them.
  static inline file* const mine = reinterpret_cast<file*>(0x10);
  static inline file* const other = reinterpret_cast<file*>(0x20);
  static inline std::vector<UInt32> closed;
  static inline UInt32 alsoclose = 0;
};

// Serials 4, 3 and 1 close in that order; the one entry left is window 2 of the other project.
TEST_F(CloseProject, WindowsCloseLastListedFirst) {
  EXPECT_EQ(closeprojectwindows(mine), 0);
  EXPECT_EQ(closed, (std::vector<UInt32>{4, 3, 1}));
  EXPECT_EQ(mainglobals.windcount, 1);
}

// Closing 4 takes 3 out of the list as well, so the next to close is 1. A list of windows fixed at
// the start would have closed 3 again.
TEST_F(CloseProject, AWindowAHandlerClosedIsNotClosedAgain) {
  alsoclose = 3;
  EXPECT_EQ(closeprojectwindows(mine), 0);
  EXPECT_EQ(closed, (std::vector<UInt32>{4, 1}));
}

// The first -991 is handed back as it is, and windows 3 and 1 are not tried.
TEST_F(CloseProject, ClosingStopsAtAHandlerThatWentElsewhere) {
  lifecyclehooks.closewindow = [] {
    closed.push_back(mainglobals.current.keyserial);
    return short(-991);
  };
  EXPECT_EQ(closeprojectwindows(mine), -991);
  EXPECT_EQ(closed, (std::vector<UInt32>{4}));
}

}  // namespace
