// The new and compact commands: their grammar and errors, the records they add, their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commands/objectcommands.h"
#include "platform/core/macroman.h"
#include "script/hier.h"
#include "shell/shellroutes.h"
#include "shell/startup.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/objectrecords.h"
#include "system/pathforms.h"
#include "tests/store/lifecycledoubles.h"
#include "tests/store/openproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "values/variables.h"
#include "script/exprstack.h"

namespace {

using Sent = std::vector<std::string>;

class NewCommand : public OpenProject {
 protected:
  void SetUp() override {
    loadapplicationonce();
    ASSERT_EQ(resetevaluatorstate(), 0);
    vars_ = NewHandle(0);
    lifecycle = lifecycledoubles{};
    shellhooks.gotonextcard = gotonextcard;
    mainglobals.ownersignature = fourcc("JOVr");
    mainglobals.lockmessages = 0;
    mainglobals.drawmode = 0;
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Main");
    const size_t bg = addbackground(w, "Paper");
    addcard(w, bg, "First");
    openproject(p);
    makecurrent();
  }
  void TearDown() override {
    mainglobals.current = wind{};
    shellhooks.gotonextcard = nullptr;
    dumpvars(vars_);
    OpenProject::TearDown();
  }
  // The project's first card as the current window's, without a window on the screen.
  void makecurrent() {
    wind w{};
    firstcardentry(&w);
    w.serial = 3;
    mainglobals.current = w;
  }
  short run(const std::string& statement) {
    tokenizedscript s(statement);
    hier context{};
    context.textptr = const_cast<char*>(s.chars());
    context.tokenptr = s.token(0);
    return statement.starts_with("compact") ? compact(&context, s.token(0), s.chars(), vars_)
                                            : comnew(&context, s.token(0), s.chars(), vars_);
  }
  std::string hfs(const std::filesystem::path& posix) {
    const std::string text = posix.string();
    Handle h = nullptr;
    PtrToHand(text.data(), &h, Size(text.size()));
    EXPECT_EQ(posixutf2hfs(h), 0);
    std::string out(*h, size_t(GetHandleSize(h)));
    DisposeHandle(h);
    return out;
  }
  std::filesystem::path folder() const { return fixture_->folderpath(); }
  std::string result() const { return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext))); }

  Handle vars_ = nullptr;
};

TEST_F(NewCommand, WordsOutOfPlaceAreErrors) {
  struct Case {
    const char* statement;
    short error;
  };
  for (const Case& c : {Case{"new invisible card", 2}, Case{"new invisible background", 2}, Case{"new invisible menu", 2},
                        Case{"new widget", 2}, Case{"new folder", 2}, Case{"new card junk", 19},
                        Case{"new button now", 19}, Case{"compact junk", 19}})
    EXPECT_EQ(run(c.statement), c.error) << c.statement;
  EXPECT_TRUE(lifecycle.sent.empty());
}

TEST_F(NewCommand, InvisibleIsIgnoredWhilePlugInIsSet) {
  mainglobals.drawmode = 1;
  EXPECT_EQ(run("new invisible card"), 0);
  EXPECT_EQ(lifecycle.sent, Sent{"newCard"});
}

TEST_F(NewCommand, ANewCardFollowsTheCurrentOneAndIsAnnounced) {
  EXPECT_EQ(run("new card"), 0);
  EXPECT_EQ(lifecycle.wentafter, std::vector<SInt32>{1});
  EXPECT_EQ(lifecycle.sent, Sent{"newCard"});
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->cards, 2u);
  cardentry second{};
  ASSERT_EQ(getword(f_, mainglobals.current.windowrecord, 2, &second), 0);
  EXPECT_EQ(second.backstoreid, UInt32(mainglobals.current.backstoreid));
  mainglobals.lockmessages = 1;
  lifecycle.sent.clear();
  EXPECT_EQ(run("new background"), 0);
  EXPECT_TRUE(lifecycle.sent.empty()) << "messages are locked";
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->backgrounds, 2u);
}

TEST_F(NewCommand, AHandlerThatGoesElsewhereStopsTheMessages) {
  lifecycle.onmessage = [](const std::string& m) {
    if (m == "newWindow") ++mainglobals.current.serial;
    return short(-1000);
  };
  EXPECT_EQ(run("new window"), 0);
  EXPECT_EQ(lifecycle.sent, Sent{"newWindow"});
  ASSERT_EQ(lifecycle.opened.size(), 1u);
  EXPECT_EQ(bookcount(mainglobals.current.windowbook), 2u);
}

TEST_F(NewCommand, ANewButtonJoinsTheCardAndHearsNewButton) {
  EXPECT_EQ(run("new button"), 0);
  Handle spots = recordsof<card>(mainglobals.current.cardrecord)->spots;
  ASSERT_EQ(countof<spot>(spots), 1);
  EXPECT_EQ(recordsof<spot>(spots)[0].type, 201);
  EXPECT_EQ(recordsof<spot>(spots)[0].id, 100u);
  EXPECT_EQ(lifecycle.spotsent, Sent{"newButton"});
  EXPECT_EQ(run("new invisible field"), 0);
  ASSERT_EQ(countof<spot>(spots), 2);
  EXPECT_EQ(recordsof<spot>(spots)[1].flags & 1, 0u);
}

TEST_F(NewCommand, ALockedProjectGetsNothingAndTheResultSaysWhy) {
  f_->fs.readonly = 1;
  EXPECT_EQ(run("new card"), 0);
  EXPECT_EQ(run("compact"), 0);
  EXPECT_EQ(result(), "the project is locked");
  EXPECT_TRUE(lifecycle.sent.empty());
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->cards, 1u);
  f_->fs.readonly = 0;
  EXPECT_EQ(run("compact"), 0);
}

TEST_F(NewCommand, ANewProjectReplacesOnlyProjectFiles) {
  const std::filesystem::path other = folder() / "b.kv45";
  std::ofstream(other) << "notes";
  EXPECT_EQ(run("new project \"" + hfs(other) + "\""), 44);
  std::ifstream in(other);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "notes");
  std::filesystem::remove(other);
  EXPECT_EQ(run("new project \"" + hfs(other) + "\""), 0);
  EXPECT_EQ(lifecycle.opened, Sent{"b.kv45"});
  EXPECT_EQ(lifecycle.sent, (Sent{"newProject", "newWindow", "newBackground", "newCard"}));
  lifecycle.sent.clear();
  lifecycle.openresult = -991;
  EXPECT_EQ(run("new project \"" + hfs(other) + "\""), 0) << "replaced; the opening went elsewhere";
  EXPECT_TRUE(lifecycle.sent.empty());
  EXPECT_EQ(run("new project \"" + hfs(folder()) + ":\""), 227);
  EXPECT_EQ(run("new project"), 62) << "no dialog to ask with";
  EXPECT_EQ(result(), "Cancel");
}

TEST_F(NewCommand, AFolderIsMadeBesideTheProjectAndAFailureOnlyLeavesAResult) {
  EXPECT_EQ(run("new folder \":sub\""), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder() / "sub"));
  EXPECT_EQ(result(), "");
  EXPECT_EQ(run("new folder \":missing:deeper:x\""), 0);
  EXPECT_FALSE(result().empty());
}

}  // namespace
