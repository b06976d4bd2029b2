// Cursors from words, numbers and 'CURS' resources of the project and the shared file, and the
// busy cursor's timer task.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "platform/core/bundle.h"
#include "platform/core/pollattention.h"
#include "platform/core/pstring.h"
#include "platform/core/timetask.h"
#include "platform/gui/eventroutes.h"
#include "properties/busycursor.h"
#include "properties/cursorresources.h"
#include "properties/globalproperties.h"
#include "statement.h"
#include "tests/support/fixturefile.h"
#include "values/strings.h"

namespace {

// Checks how a cursor value, given as a word, a number or a resource name, turns into calls on the
// event hooks, and how the busy cursor's timer task raises its flag. The fixture points the hooks
// at this vector, so a test sets a cursor and then compares the recorded calls in order. Resources
// are added to the two fixtures first, because the files are built from them on the first call of
// project(). The task tests use no fixture and drive spincursor by hand or through the timer,
// reading the shared flag atomically.
std::vector<std::string> shown;

// The cases with 68 bytes are found and the one with 67 is not. The fill character tells cursors
// apart, since the SetCursor hook records the first byte.
std::string cursordata(char fill) { return std::string(68, fill); }

class Cursors : public StatementTest {
 protected:
  // The resources of the project and of the shared file, written and opened on first use.
  fixtureproject projectresources, sharedresources;
  // The list is cleared here because it lives outside the fixture and would carry calls over from
  // the test before.
  void SetUp() override {
    StatementTest::SetUp();
    OpenApplicationResources();
    mainglobals.resulttext = NewHandle(0);
    shown.clear();
    eventhooks = eventroutes{};
    eventhooks.SetThemeCursor = [](SInt16 c) { shown.push_back("theme " + std::to_string(c)); };
    eventhooks.SetCursor = [](const UInt8* c) { shown.push_back(std::string("curs ") + char(c[0])); };
    eventhooks.HideCursor = [] { shown.push_back("hide"); };
    eventhooks.ShowCursor = [] { shown.push_back("show"); };
  }
  // The busy cursor stops first, while the hooks and globals it may touch still stand. The shared
  // file's pointer is cleared once its owner is gone, so no later test finds it dangling.
  void TearDown() override {
    stopbusycursor();
    eventhooks = eventroutes{};
    project_.reset();
    shared_.reset();
    mainglobals.sharedfile = nullptr;
    DisposeHandle(mainglobals.resulttext);
    mainglobals.resulttext = nullptr;
    StatementTest::TearDown();
  }
  // Both files open together, so a test that needs just one still gets mainglobals.sharedfile set.
  file* project() {
    if (!project_) {
      project_ = std::make_unique<FixtureFile>(projectresources);
      shared_ = std::make_unique<FixtureFile>(sharedresources);
      mainglobals.sharedfile = shared_->project();
    }
    return project_->project();
  }
  // Returns setcursorvalue's error. A name that is not found still gives 0 and reports through the
  // result text instead.
  short setcursor(const char* text) {
    fred value{};
    textonewfred(text, &value);
    const short err = setcursorvalue(&value, project());
    disposfred(&value);
    return err;
  }
  // The length comes from the handle, whose bytes need no closing zero; an empty handle gives an
  // empty string.
  std::string result() { return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext))); }

 private:
  // These own the open files; mainglobals.sharedfile merely borrows from shared_.
  std::unique_ptr<FixtureFile> project_, shared_;
};

// Names match whatever their case, and the project wins: "pen" gives 300 although the shared file
// has a "Pen" numbered 400. A resource of the wrong size counts as not found, by name or by
// number.
TEST_F(Cursors, FindrezLooksInTheProjectThenTheSharedFile) {
  addresource(projectresources, fourcc("CURS"), 300, "Pen", cursordata('p'));
  addresource(projectresources, fourcc("CURS"), 301, "Short", std::string(67, 's'));
  addresource(sharedresources, fourcc("CURS"), 400, "Pen", cursordata('q'));
  addresource(sharedresources, fourcc("CURS"), 401, "Only shared", cursordata('o'));
  // One entry: seed, flags, count less one (0), then {value, red, green, blue}.
  addresource(sharedresources, fourcc("clut"), 402, "Pen", std::string(16, '\0'));
  // Five bytes are too few for a colour table, so both "Torn" and "403" must miss.
  addresource(sharedresources, fourcc("clut"), 403, "Torn", "table");
  struct rezcase {
    const char* text;
    OSType type;
    short found;
    SInt32 id;
  };
  const rezcase cases[] = {
      {"pen", fourcc("CURS"), 0, 300},        {"300", fourcc("CURS"), 0, 300},
      {"only SHARED", fourcc("CURS"), 0, 401}, {"Short", fourcc("CURS"), 1, 0},
      {"301", fourcc("CURS"), 1, 0},           {"Pen", fourcc("clut"), 0, 402},
      {"nosuch", fourcc("CURS"), 1, 0},        {"999", fourcc("CURS"), 1, 0},
      {"Torn", fourcc("clut"), 1, 0},          {"403", fourcc("clut"), 1, 0},
  };
  for (const rezcase& c : cases) {
    Str255 text;
    SetPascal(text, c.text);
    SInt32 id = 0;
    EXPECT_EQ(findrez(project(), c.type, text, &id), c.found) << c.text;
    // The id is compared for hits alone, as a miss promises nothing about it.
    if (c.found == 0) {
      EXPECT_EQ(id, c.id) << c.text;
    }
    // Checked after misses too: a resource that was loaded and then refused must also be released.
    EXPECT_TRUE(allreleased(project()) && allreleased(mainglobals.sharedfile)) << c.text;
  }
}

// Each case begins with "show", even the unknown name, which then changes no cursor and leaves a
// result text.
TEST_F(Cursors, CursorWordsNumbersAndResources) {
  addresource(projectresources, fourcc("CURS"), 300, "Pen", cursordata('p'));
  struct cursorcase {
    const char* value;
    std::vector<std::string> shown;
    const char* result;
  };
  const cursorcase cases[] = {
      {"0", {"show", "hide"}, ""},
      {"none", {"show", "hide"}, ""},
      {"Arrow", {"show", "theme 0"}, ""},
      {"watch", {"show", "theme 7"}, ""},
      {"open hand", {"show", "theme 9"}, ""},
      {"closed hand", {"show", "theme 8"}, ""},
      {"hand", {"show", "theme 10"}, ""},
      {"pen", {"show", "curs p"}, ""},
      {"300", {"show", "curs p"}, ""},
      {"noSuch", {"show"}, "15"},
  };
  for (const cursorcase& c : cases) {
    shown.clear();
    SetHandleSize(mainglobals.resulttext, 0);
    EXPECT_EQ(setcursor(c.value), 0) << c.value;
    EXPECT_EQ(shown, c.shown) << c.value;
    // Just the emptiness is compared, so the "15" in the table means that some text is there, not
    // which.
    EXPECT_EQ(result().empty(), std::string(c.result).empty()) << c.value;
  }
}

TEST_F(Cursors, BusyTwiceLeavesOneTaskAndWatchStopsIt) {
  EXPECT_EQ(setcursor("busy"), 0);
  EXPECT_EQ(setcursor("busy"), 0);
  EXPECT_TRUE(busycursorrunning());
  EXPECT_EQ(shown, (std::vector<std::string>{"show", "theme 13", "show", "theme 13"}));
  // The flag is set by hand, so the zero read below proves that the next cursor cleared it,
  // whether or not the timer has fired.
  std::atomic_ref(mainglobals.busycursor).store(1);
  EXPECT_EQ(setcursor("watch"), 0);
  EXPECT_FALSE(busycursorrunning());
  EXPECT_EQ(std::atomic_ref(mainglobals.busycursor).load(), 0);
}

// With 1 as the second argument the handle lands in defaultcursor, with 0 in propcursor.
TEST_F(Cursors, DefaultCursorKeepsItsOldValueWhenNothingIsFound) {
  addresource(projectresources, fourcc("CURS"), 300, "Pen", cursordata('p'));
  fred value{};
  textonewfred("Pen", &value);
  ASSERT_EQ(findefaultcurs(&value, 1, project()), 0);
  disposfred(&value);
  ASSERT_NE(mainglobals.defaultcursor, nullptr);
  EXPECT_EQ((*mainglobals.defaultcursor)[0], 'p');
  // A missing name returns no error but leaves a result text, and the handle found before stays in
  // place.
  textonewfred("Missing", &value);
  EXPECT_EQ(findefaultcurs(&value, 1, project()), 0);
  disposfred(&value);
  EXPECT_EQ(result().empty(), false);
  EXPECT_EQ((*mainglobals.defaultcursor)[0], 'p');
  textonewfred("busy", &value);
  ASSERT_EQ(findefaultcurs(&value, 1, project()), 0);
  disposfred(&value);
  EXPECT_TRUE(validcursor(mainglobals.defaultcursor));
  textonewfred("arrow", &value);
  EXPECT_EQ(findefaultcurs(&value, 1, project()), 0);
  disposfred(&value);
  // A word cursor is stored as the marker -1, not as a real handle, so it must not be
  // dereferenced.
  EXPECT_EQ(mainglobals.defaultcursor, reinterpret_cast<Handle>(-1));
  textonewfred("", &value);
  EXPECT_EQ(findefaultcurs(&value, 0, project()), 0);
  disposfred(&value);
  EXPECT_EQ(mainglobals.propcursor, nullptr);
  // The global outlives the test, so the marker is taken out before another test can meet it.
  mainglobals.defaultcursor = nullptr;
}

// The busy cursor's task: one however often it starts, stopped by the next cursor, and not
// primed again in the background.
TEST(BusyCursorTask, RaisesTheFlagOnlyInFrontAndStops) {
  // The task is called directly on this thread, so no waiting is needed. Of the pairs of
  // conditions tried, (false, true) lets the flag rise, while (false, false) and (true, true) keep
  // it at 0.
  TMTask task{spincursor, 0, 0, 0};
  setbusyconditions(false, true);
  std::atomic_ref(mainglobals.busycursor).store(0);
  spincursor(&task);  // uninstalled: primes nothing
  EXPECT_EQ(std::atomic_ref(mainglobals.busycursor).load(), 1);
  setbusyconditions(false, false);
  std::atomic_ref(mainglobals.busycursor).store(0);
  spincursor(&task);
  EXPECT_EQ(std::atomic_ref(mainglobals.busycursor).load(), 0);
  setbusyconditions(true, true);
  spincursor(&task);
  EXPECT_EQ(std::atomic_ref(mainglobals.busycursor).load(), 0);
  // Puts back the conditions under which the flag can rise, as they are shared with later tests.
  setbusyconditions(false, true);
}

// The runner reads the flag only while the poll attention word is up: the task raises both.
TEST(BusyCursorTask, RaisingTheFlagRaisesThePollAttention) {
  TMTask task{spincursor, 0, 0, 0};
  setbusyconditions(false, true);
  std::atomic_ref(mainglobals.busycursor).store(0);
  // Lowered first, so that the attention seen below can come from spincursor alone.
  lowerpollattention();
  spincursor(&task);
  EXPECT_TRUE(pollattention());
  std::atomic_ref(mainglobals.busycursor).store(0);
}

TEST(BusyCursorTask, RunsOnTheTimerThreadUntilStopped) {
  setbusyconditions(false, true);
  std::atomic_ref(mainglobals.busycursor).store(0);
  // Started twice on purpose: the single stop below must still leave nothing running.
  startbusycursor();
  startbusycursor();
  // The deadline turns a task that never fires into a failed expectation instead of a hang.
  const auto giveup = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::atomic_ref(mainglobals.busycursor).load() == 0 && std::chrono::steady_clock::now() < giveup) {
    std::this_thread::yield();
  }
  EXPECT_EQ(std::atomic_ref(mainglobals.busycursor).load(), 1);
  stopbusycursor();
  EXPECT_FALSE(busycursorrunning());
  EXPECT_EQ(std::atomic_ref(mainglobals.busycursor).load(), 0);
}

}  // namespace

// The global rows: set through the global setter, never read.
TEST_F(Cursors, TheCursorRowsAreOnlySet) {
  addresource(projectresources, fourcc("CURS"), 300, "Pen", cursordata('p'));
  mainglobals.current.project = project();
  // Reading either token must fail with error 54.
  for (const SInt16 token : {SInt16(4080), SInt16(4082)}) {
    fred value{};
    EXPECT_EQ(lowglobal(token, &value), 54) << token;
  }
  // Tokenizes a whole statement and hands it to setglobal under the given token; the script object
  // lives until the call returns.
  const auto set = [this](const std::string& statement, SInt16 token) {
    tokenizedscript s(statement);
    return setglobal(nullptr, s.token(1), s.chars(), vars, token);
  };
  shown.clear();
  EXPECT_EQ(set("set the cursor to pen", 4080), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"show", "curs p"}));
  EXPECT_EQ(set("set the defaultCursor to pen", 4082), 0);
  ASSERT_NE(mainglobals.defaultcursor, nullptr);
  EXPECT_EQ((*mainglobals.defaultcursor)[0], 'p');
  EXPECT_EQ(set("set the defaultCursor to \"\"", 4082), 0);
  EXPECT_EQ(mainglobals.defaultcursor, nullptr);
  // The file belongs to the fixture and closes in TearDown, so the global must not keep pointing
  // at it.
  mainglobals.current.project = nullptr;
}
