// Tests of the project open dialog: which items it shows, its console form, and the launch that
// asks for a project.
#include "system/projectdialog.h"

#include "dialogs/choosers.h"
#include "dialogs/console.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/pstring.h"
#include "platform/gui/navigation.h"
#include "shell/globals.h"
#include "store/startupproject.h"
#include "system/chooserroutes.h"

#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"
#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

namespace {

bool shown(const std::string& posix) {
  FSRef ref{};
  Boolean folder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(posix.c_str()), &ref, &folder) != noErr) return false;
  return myProjectsFilterProc(&ref, 0);
}

class ProjectDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.makefile("Tour.KV45", "x");
    ASSERT_TRUE(WriteFinderInfo(tree.posix("Tour.KV45"), FileInfo{fourcc("TEXT"), fourcc("ttxt"), 0, {0, 0}, 0}));
    tree.makefile("Tour", "x");
    ASSERT_TRUE(WriteFinderInfo(tree.posix("Tour"), FileInfo{fourcc("TQBx"), fourcc("JOVr"), 0, {0, 0}, 0}));
    tree.makefile("a.project", "x");
    tree.makefile("b.proj", "x");
    tree.makefile("Tour.kv4", "x");
    tree.makefile("Tour.pro", "x");
    tree.makefile("Notes.txt", "x");
    ASSERT_TRUE(WriteFinderInfo(tree.posix("Notes.txt"), FileInfo{fourcc("TEXT"), fourcc("ttxt"), 0, {0, 0}, 0}));
    tree.makefolder("Folder");
    ASSERT_EQ(symlink(tree.posix("Tour").c_str(), tree.posix("Link").c_str()), 0);
    ASSERT_EQ(symlink(tree.posix("Folder").c_str(), tree.posix("FolderLink").c_str()), 0);
    ASSERT_EQ(symlink(tree.posix("Gone.kv45").c_str(), tree.posix("Dangling.kv45").c_str()), 0);
    mainglobals.theevent.modifiers = 0;
    chooserhooks.choosefile = choosefile;
  }
  HFSTree tree;
};

TEST_F(ProjectDialog, TheFilterShowsFoldersAndProjectFilesOnly) {
  for (const char* name : {"Tour.KV45", "Tour", "a.project", "b.proj", "Folder", "Link", "FolderLink"})
    EXPECT_TRUE(shown(tree.posix(name))) << name;
  for (const char* name : {"Tour.kv4", "Tour.pro", "Notes.txt", "Dangling.kv45"})
    EXPECT_FALSE(shown(tree.posix(name))) << name;
  // Other lists than the browser's show every item.
  FSRef ref{};
  Boolean folder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(tree.posix("Notes.txt").c_str()), &ref, &folder), noErr);
  EXPECT_TRUE(myProjectsFilterProc(&ref, 1));
  EXPECT_FALSE(myProjectsFilterProc(nullptr, 0));
}

// The console: a reply that is no project file is read again; the end of input cancels.
TEST_F(ProjectDialog, TheConsoleTakesAProjectFileOnly) {
  std::deque<std::string> replies{tree.posix("Notes.txt"), tree.hfs("Tour")};
  std::vector<std::string> lines;
  const dialogconsolehooks saved = dialogconsole;
  dialogconsole.readline = [&](std::string* line, bool) {
    if (replies.empty()) return false;
    *line = replies.front();
    replies.pop_front();
    return true;
  };
  dialogconsole.writeline = [&](std::string_view line) { lines.emplace_back(line); };
  Str255 prompt, name;
  SetPascal(prompt, "Where is the project?");
  FSSpec chosen{};
  FSRef ref{};
  ASSERT_EQ(myNavGetProjectDialog(prompt, name, &chosen, &ref), noErr);
  EXPECT_EQ(PascalView(name), "Tour");
  EXPECT_EQ(SInt32(chosen.parID), tree.folderid());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "open project: Where is the project?");
  name[0] = 0;
  chosen = FSSpec{};
  EXPECT_EQ(myNavGetProjectDialog(prompt, name, &chosen, &ref), noErr);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(chosen.parID, 0);
  // With the option key held every file is taken.
  replies = {tree.posix("Notes.txt")};
  mainglobals.theevent.modifiers = optionKey;
  ASSERT_EQ(myNavGetProjectDialog(prompt, name, nullptr, nullptr), noErr);
  EXPECT_EQ(PascalView(name), "Notes.txt");
  dialogconsole = saved;
}

std::vector<std::string> typedpaths;
std::vector<NavChooser> seen;
std::string answer(const NavChooser& chooser, int attempt) {
  seen.push_back(chooser);
  return size_t(attempt) < typedpaths.size() ? typedpaths[size_t(attempt)] : std::string();
}

// Qt's own dialog: the filter decides there too, and with the option key every file is offered
// by the desktop's dialog.
TEST_F(ProjectDialog, TheSystemsDialogAppliesTheFilter) {
  EnsureGuiApplication();
  SetNavDriverForTesting(answer);
  dialogperson person;
  const dialogpersonscope scope(&person);
  typedpaths = {tree.posix("Notes.txt"), tree.posix("Link")};
  Str255 prompt, name;
  SetPascal(prompt, "Where is the project?");
  ASSERT_EQ(myNavGetProjectDialog(prompt, name, nullptr, nullptr), noErr);
  EXPECT_EQ(PascalView(name), "Link");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, "Where is the project?");
  EXPECT_TRUE(seen[0].shows);
  seen.clear();
  typedpaths = {tree.posix("Notes.txt")};
  mainglobals.theevent.modifiers = optionKey;
  ASSERT_EQ(myNavGetProjectDialog(prompt, name, nullptr, nullptr), noErr);
  EXPECT_EQ(PascalView(name), "Notes.txt");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].shows);
  seen.clear();
  // A cancel writes nothing.
  typedpaths = {};
  name[0] = 0;
  ASSERT_EQ(myNavGetProjectDialog(prompt, name, nullptr, nullptr), noErr);
  EXPECT_EQ(name[0], 0);
  SetNavDriverForTesting(nullptr);
  seen.clear();
}

TEST_F(ProjectDialog, ALaunchWithoutAProjectEndsAtOnceWhenNobodyAnswers) {
  EXPECT_EXIT(
      {
        chooserhooks.choosefile = choosefile;
        dialogconsole.readline = [](std::string*, bool) { return false; };
        dialogconsole.writeline = [](std::string_view) {};
        openfile();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
