// Launching over temporary desktop folders: entries whose Exec writes what it was given to a
// file, a mimeapps.list, and the engine's start-up and own folders.
#include "system/launch.h"

#include "platform/core/gestalt.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Four bytes of a NumVersion as text, "03 29 FF 00".
std::string bytes(const NumVersion& v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", v.majorRev, v.minorAndBugRev, v.stage, v.nonRelRev);
  return text;
}

TEST(VersionText, ReadsAsTheSystemsVersionRecord) {
  const struct {
    const char* text;
    const char* record;
  } cases[] = {
      {"3.2.11", "03 29 FF 00"}, {"7.1b3", "07 10 60 03"}, {"1.12", "01 12 FF 00"}, {"R3", "03 00 FF 00"},
      {"10.4d7", "10 40 20 07"}, {"2.0fc2", "02 00 80 02"}, {"1.0a", "01 00 40 00"}, {"5x", "05 00 FF 00"},
      {"123.5", "C3 50 FF 00"},  {"1.2.3.4", "01 23 FF 00"},
  };
  for (const auto& c : cases) {
    NumVersion v{};
    EXPECT_EQ(coerceStringVersionToNumVersion(c.text, &v), 1) << c.text;
    EXPECT_EQ(bytes(v), c.record) << c.text;
  }
  for (const char* none : {"", "abc", "v."}) {
    NumVersion v{1, 2, 3, 4};
    EXPECT_EQ(coerceStringVersionToNumVersion(none, &v), 0) << none;
    EXPECT_EQ(bytes(v), "01 02 03 04") << none;  // untouched
  }
}

class Launching : public ::testing::Test {
 protected:
  void SetUp() override {
    keep("XDG_DATA_HOME"), keep("XDG_DATA_DIRS"), keep("XDG_CONFIG_HOME"), keep("XDG_CONFIG_DIRS"), keep("PATH");
    for (const char* folder : {"home", "home:applications", "system", "system:applications", "config", "bin",
                               "Desktop", "Engine", "Project"})
      tree_.makefolder(folder);
    setenv("XDG_DATA_HOME", tree_.posix("home").c_str(), 1);
    // The system's MIME database, in a data folder of its own that holds no programs; it stays for
    // the run, as the toolkit keeps reading the database it found first.
    const char* home = std::getenv("KV_TEST_HOME");
    const std::string mimeroot = std::string(home != nullptr ? home : "/tmp") + "/launch-mime";
    mkdir(mimeroot.c_str(), 0755);
    symlink("/usr/share/mime", (mimeroot + "/mime").c_str());
    setenv("XDG_DATA_DIRS", (tree_.posix("system") + ":" + mimeroot).c_str(), 1);
    setenv("XDG_CONFIG_HOME", tree_.posix("config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", tree_.posix("config").c_str(), 1);
    setenv("PATH", (tree_.posix("bin") + ":" + saved_.back().second).c_str(), 1);
    // The recorder writes its first argument (who it is), then every other one, one a line.
    tree_.makefile("bin:record", "#!/bin/sh\nout='" + tree_.posix("out") + "'\nprintf '%s\\n' \"$@\" > \"$out.part\"\n" +
                                     "mv \"$out.part\" \"$out\"\n");
    chmod(tree_.posix("bin/record").c_str(), 0755);
    startup_ = mainglobals.current;
    globals_ = {mainglobals.defaultvolume, mainglobals.defaultfolder, mainglobals.appvref, mainglobals.appdirid};
    mainglobals.defaultvolume = mainglobals.appvref = kBootVolumeRefNum;
    mainglobals.defaultfolder = tree_.folderid("Desktop");
    mainglobals.appdirid = tree_.folderid("Engine");
    mainglobals.current.project = nullptr;
    GestaltSetSystemVersionForTesting(0x1068);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    mainglobals.current = startup_;
    mainglobals.defaultvolume = SInt16(globals_[0]);
    mainglobals.defaultfolder = globals_[1];
    mainglobals.appvref = SInt16(globals_[2]);
    mainglobals.appdirid = globals_[3];
    GestaltSetSystemVersionForTesting(0);
  }
  void keep(const char* name) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value != nullptr ? value : "");
  }

  // An entry in a folder of the tree ("home:applications") that records its name and arguments.
  void entry(const std::string& where, const std::string& file, const std::string& extra = "",
             const std::string& exec = "") {
    tree_.makefile(where + ":" + file, "[Desktop Entry]\nType=Application\nName=" + file + "\nExec=" +
                                           (exec.empty() ? "record " + file + " %F" : exec) + "\n" + extra);
  }

  // What the recorder wrote, once it has; empty when nothing came within some seconds.
  std::string recorded() {
    const std::string out = tree_.posix("out");
    for (int i = 0; i < 500 && access(out.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(out.c_str());
    return text;
  }

  std::string listed() {
    Handle list = nullptr;
    EXPECT_EQ(listapplications(&list), 0);
    const std::string text = textof(list);
    DisposeHandle(list);
    return text;
  }

  HFSTree tree_;
  std::vector<std::pair<std::string, std::string>> saved_;
  wind startup_{};
  std::array<SInt32, 4> globals_{};
};

TEST_F(Launching, FindsAnApplicationByNameOnTheSecondTryWithDesktopAppended) {
  entry("home:applications", "Editor.desktop");
  entry("system:applications", "Edit.desktop");
  EXPECT_EQ(newlaunch("editor", nullptr), 0);
  EXPECT_EQ(recorded(), "Editor.desktop\n");
  EXPECT_EQ(newlaunch("Edit.desktop", nullptr), 0);  // found on the first try
  EXPECT_EQ(recorded(), "Edit.desktop\n");
  // Four characters get no second try, and no document of that name is found either.
  EXPECT_EQ(newlaunch("Edit", nullptr), kLaunchNothingToOpen);
  EXPECT_EQ(newlaunch("Nothing", nullptr), kLaunchNothingToOpen);
  EXPECT_EQ(newlaunch("", ""), kLaunchNothingToOpen);
  EXPECT_EQ(newlaunch(nullptr, nullptr), kLaunchNothingToOpen);
}

TEST_F(Launching, ChoosesTheHighestVersionThatRunsOnThisSystem) {
  entry("home:applications", "Tool.desktop", "X-Kestravox-Version=1.0\n", "record one");
  entry("system:applications", "Tool.desktop", "X-Kestravox-Version=2.0\nX-Kestravox-MinimumSystemVersion=10.7\n",
        "record two");
  EXPECT_EQ(newlaunch("Tool.desktop", nullptr), 0);
  EXPECT_EQ(recorded(), "one\n");
  GestaltSetSystemVersionForTesting(0x1070);
  EXPECT_EQ(newlaunch("Tool.desktop", nullptr), 0);
  EXPECT_EQ(recorded(), "two\n");

  // Among equals the first stays; a final candidate without revision is above its revisions.
  const std::vector<std::string> entries = {tree_.posix("a/Same.desktop"), tree_.posix("b/same.desktop"),
                                            tree_.posix("c/Same.desktop")};
  tree_.makefolder("a"), tree_.makefolder("b"), tree_.makefolder("c");
  entry("a", "Same.desktop", "X-Kestravox-Version=3.0fc2\n");
  entry("b", "same.desktop", "X-Kestravox-Version=3.0fc\n");
  entry("c", "Same.desktop", "X-Kestravox-Version=3.0fc\n");
  std::string chosen;
  ASSERT_EQ(getappurlbyname("SAME.desktop", entries, &chosen), 0);
  EXPECT_EQ(chosen, entries[1]);
  // Every candidate needing a newer system: none.
  entry("a", "Same.desktop", "X-Kestravox-MinimumSystemVersion=11\n");
  entry("b", "same.desktop", "X-Kestravox-MinimumSystemVersion=10.8\n");
  entry("c", "Same.desktop", "X-Kestravox-MinimumSystemVersion=12.0\n");
  EXPECT_EQ(getappurlbyname("Same.desktop", entries, &chosen), kLaunchNothingToOpen);
}

TEST_F(Launching, HidesDeletedEntriesAndListsHFSPathsInAnyCaseOrder) {
  entry("home:applications", "Gone.desktop", "Hidden=true\n");
  entry("system:applications", "Gone.desktop");
  entry("system:applications", "beta.desktop");
  entry("system:applications", "Gamma.desktop");
  entry("system:applications", "Alpha.desktop");
  entry("home:applications", "Mine.desktop");
  tree_.makefile("system:applications:readme.txt", "not an entry");
  const std::string system = tree_.hfs("system:applications:");
  EXPECT_EQ(listed(), tree_.hfs("home:applications:Mine.desktop") + "\r" + system + "Alpha.desktop\r" + system +
                          "beta.desktop\r" + system + "Gamma.desktop");
  EXPECT_EQ(newlaunch("Gone.desktop", nullptr), kLaunchNothingToOpen);
}

TEST_F(Launching, OpensADocumentWithTheDefaultProgramOfItsType) {
  entry("system:applications", "Lister.desktop", "MimeType=text/plain;\n");
  entry("home:applications", "Notes.desktop", "MimeType=text/x-other;\n");
  tree_.makefile("config:mimeapps.list", "[Default Applications]\ntext/plain=Missing.desktop;Notes.desktop;\n");
  tree_.makefile("Desktop:notes.txt", "on the desktop\n");
  tree_.makefile("Engine:notes.txt", "beside the engine\n");
  EXPECT_EQ(newlaunch(nullptr, "notes.txt"), 0);
  EXPECT_EQ(recorded(), "Notes.desktop\n" + tree_.posix("Desktop/notes.txt") + "\n");
  // Next to the engine when the start-up folder has none; as the application text alone too.
  unlink(tree_.posix("Desktop/notes.txt").c_str());
  EXPECT_EQ(newlaunch("notes.txt", ""), 0);
  EXPECT_EQ(recorded(), "Notes.desktop\n" + tree_.posix("Engine/notes.txt") + "\n");
  // Without a default, the first entry that lists the type.
  unlink(tree_.posix("config/mimeapps.list").c_str());
  EXPECT_EQ(newlaunch("", tree_.hfs("Engine:notes.txt").c_str()), 0);
  EXPECT_EQ(recorded(), "Lister.desktop\n" + tree_.posix("Engine/notes.txt") + "\n");
  // A document no program opens, and one that is nowhere.
  tree_.makefile("Desktop:picture.png", "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(newlaunch(nullptr, "picture.png"), kLSApplicationNotFoundErr);
  EXPECT_EQ(newlaunch(nullptr, "absent.txt"), kLaunchNothingToOpen);
}

TEST_F(Launching, HandsADocumentToTheNamedProgramAsAnAbsolutePath) {
  entry("home:applications", "Viewer.desktop");
  entry("home:applications", "Console.desktop", "Terminal=true\n");
  entry("home:applications", "Broken.desktop", "", "\"unclosed");
  tree_.makefile("bin:x-terminal-emulator", "#!/bin/sh\nexec record terminal \"$@\"\n");
  chmod(tree_.posix("bin/x-terminal-emulator").c_str(), 0755);
  tree_.makefile("Desktop:-n", "a name like an option");
  EXPECT_EQ(newlaunch("Viewer", "-n"), 0);
  EXPECT_EQ(recorded(), "Viewer.desktop\n" + tree_.posix("Desktop/-n") + "\n");
  EXPECT_EQ(newlaunch(tree_.hfs("home:applications:Console").c_str(), tree_.hfs("Desktop:-n").c_str()), 0);
  EXPECT_EQ(recorded(), "terminal\n-e\nrecord\nConsole.desktop\n" + tree_.posix("Desktop/-n") + "\n");
  EXPECT_EQ(newlaunch("Broken", nullptr), kLSNoExecutableErr);
  // A program file by its path, with the document behind it.
  EXPECT_EQ(newlaunch(tree_.hfs("bin:record").c_str(), tree_.hfs("Desktop:-n").c_str()), 0);
  EXPECT_EQ(recorded(), tree_.posix("Desktop/-n") + "\n");
  // A document reached through an alias goes as its target.
  symlink(tree_.posix("Desktop/-n").c_str(), tree_.posix("Project/link").c_str());
  EXPECT_EQ(newlaunch("Viewer", tree_.hfs("Project:link").c_str()), 0);
  EXPECT_EQ(recorded(), "Viewer.desktop\n" + tree_.posix("Desktop/-n") + "\n");
}

TEST_F(Launching, StartsAnApplicationFileByItsFolderAndName) {
  entry("home:applications", "Editor.desktop");
  tree_.makefile("Desktop:q.kv45", "project");
  Str255 app, doc;
  SetPascal(app, "Editor.desktop");
  SetPascal(doc, "q.kv45");
  EXPECT_EQ(launch(app, kBootVolumeRefNum, tree_.folderid("home:applications"), doc, kBootVolumeRefNum,
                   tree_.folderid("Desktop")),
            noErr);
  EXPECT_EQ(recorded(), "Editor.desktop\n" + tree_.posix("Desktop/q.kv45") + "\n");
  EXPECT_EQ(launch(app, kBootVolumeRefNum, tree_.folderid("home:applications"), nullptr, 0, 0), noErr);
  EXPECT_EQ(recorded(), "Editor.desktop\n");
  SetPascal(app, "Missing.desktop");
  EXPECT_EQ(launch(app, kBootVolumeRefNum, tree_.folderid("home:applications"), nullptr, 0, 0), kLaunchNothingToOpen);
}

}  // namespace
