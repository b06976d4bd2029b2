// Tests of the locating of files: the searches, the remembered folders, the prompts, the filter
// and the probes of paths.
#include "system/locate.h"

#include "dialogs/choosers.h"
#include "dialogs/console.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/appleevents.h"
#include "system/chooserroutes.h"
#include "system/filerefs.h"
#include "system/longpaths.h"
#include "system/projectfile.h"
#include "values/handlearrays.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The console of the dialogs: the prompts written, the replies read in turn.
class ConsoleReplies {
 public:
  explicit ConsoleReplies(std::deque<std::string> replies) : replies_(std::move(replies)) {
    saved_ = dialogconsole;
    dialogconsole.readline = [this](std::string* line, bool) {
      if (replies_.empty()) return false;
      *line = replies_.front();
      replies_.pop_front();
      return true;
    };
    dialogconsole.writeline = [this](std::string_view line) { prompts.emplace_back(line); };
  }
  ~ConsoleReplies() { dialogconsole = saved_; }
  std::vector<std::string> prompts;

 private:
  std::deque<std::string> replies_;
  dialogconsolehooks saved_;
};

class Locate : public ::testing::Test {
 protected:
  void SetUp() override {
    disposeowned(&mainglobals.dirlist);
    mainglobals.currentproject = nullptr;
    mainglobals.appleeventsuspended = 0;
    chooserhooks = {choosefile, doapplevent, resumedeferredevents};
  }
  void TearDown() override {
    disposeowned(&mainglobals.dirlist);
    mainglobals.currentproject = nullptr;
  }
  static void disposeowned(Handle* h) {
    if (*h != nullptr) DisposeHandle(*h);
    *h = nullptr;
  }
  SInt32 find(const std::string& path, Str255 name, SInt16* volume, SInt32* folder, OSType* type, OSType* creator) {
    Handle h = texthandle(path);
    const SInt32 found = findfile(h, name, volume, folder, type, creator, nullptr);
    DisposeHandle(h);
    return found;
  }
  static std::vector<dirlistentry> entries() {
    std::vector<dirlistentry> out;
    if (mainglobals.dirlist == nullptr) return out;
    const auto* e = reinterpret_cast<const dirlistentry*>(*mainglobals.dirlist);
    out.assign(e, e + GetHandleSize(mainglobals.dirlist) / Size(sizeof(dirlistentry)));
    return out;
  }
  static void settype(const std::string& posix, OSType type, OSType creator, UInt16 flags = 0) {
    ASSERT_TRUE(WriteFinderInfo(posix, FileInfo{type, creator, flags, {0, 0}, 0}));
  }
  HFSTree tree;
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  OSType type = 0;
  OSType creator = 0;
};

TEST_F(Locate, AnEmptyPathOrAMissingArgumentFindsNothingWithoutAPrompt) {
  ConsoleReplies console({tree.posix("x")});
  Handle empty = NewHandle(0);
  EXPECT_EQ(findfile(empty, name, &volume, &folder, &type, &creator, nullptr), 0);
  DisposeHandle(empty);
  EXPECT_EQ(findfile(nullptr, name, &volume, &folder, &type, &creator, nullptr), 0);
  Handle path = texthandle("Missing.kv45");
  EXPECT_EQ(findfile(path, name, &volume, &folder, nullptr, &creator, nullptr), 0);
  DisposeHandle(path);
  EXPECT_TRUE(console.prompts.empty());
}

TEST_F(Locate, AFullPathIsFoundWhereItIsAndItsFolderRemembered) {
  tree.makefile("Tour.kv45");
  ConsoleReplies console({});
  ASSERT_EQ(find(tree.hfs("Tour.kv45"), name, &volume, &folder, &type, &creator), 1);
  EXPECT_EQ(PascalView(name), "Tour.kv45");
  EXPECT_EQ(folder, tree.folderid());
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].uses, 1);
  EXPECT_TRUE(console.prompts.empty());
}

TEST_F(Locate, AMissingFileInAnExistingFolderAsksOnceWithoutTheRememberedFolders) {
  tree.makefolder("Elsewhere");
  tree.makefile("Elsewhere:Gone.kv45");
  addir(kBootVolumeRefNum, tree.folderid("Elsewhere"));
  {
    ConsoleReplies console({""});
    EXPECT_EQ(find(tree.hfs("Gone.kv45"), name, &volume, &folder, &type, &creator), 0);
    EXPECT_EQ(console.prompts, (std::vector<std::string>{"locate: Where is " + tree.hfs("Gone.kv45") + "?"}));
  }
  // The reply may be a POSIX or an HFS path.
  for (const std::string& reply : {tree.posix("Elsewhere/Gone.kv45"), tree.hfs("Elsewhere:Gone.kv45")}) {
    ConsoleReplies console({reply});
    folder = 0;
    ASSERT_EQ(find(tree.hfs("Gone.kv45"), name, &volume, &folder, &type, &creator), 1) << reply;
    EXPECT_EQ(folder, tree.folderid("Elsewhere"));
    EXPECT_EQ(PascalView(name), "Gone.kv45");
  }
}

TEST_F(Locate, AFileWhoseFolderIsGoneIsFoundInARememberedFolder) {
  tree.makefolder("Moved");
  tree.makefile("Moved:Gone.kv45");
  addir(kBootVolumeRefNum, tree.folderid());
  addir(kBootVolumeRefNum, tree.folderid("Moved"));
  ConsoleReplies console({});
  ASSERT_EQ(find(tree.hfs("Vanished:Gone.kv45"), name, &volume, &folder, &type, &creator), 1);
  EXPECT_EQ(folder, tree.folderid("Moved"));
  EXPECT_TRUE(console.prompts.empty());
  // A bare name as well, and each find counts a use.
  ASSERT_EQ(find("Gone.kv45", name, &volume, &folder, &type, &creator), 1);
  EXPECT_EQ(entries().at(1).uses, 3);
}

TEST_F(Locate, AMissingRelativePathAsksTwice) {
  tree.makefile("Here.kv45");
  projectfilefields project{};
  project.path = texthandle(tree.hfs("Here.kv45"));
  mainglobals.currentproject = &project;
  ConsoleReplies console({"", ""});
  EXPECT_EQ(find(":sub:Lost.kv45", name, &volume, &folder, &type, &creator), 0);
  const std::string projectbased = tree.hfs("sub:Lost.kv45");
  EXPECT_EQ(console.prompts, (std::vector<std::string>{"locate: Where is " + projectbased + "?",
                                                       "locate: Where is :sub:Lost.kv45?"}));
  // The relative path resolves from the project's folder.
  tree.makefolder("sub");
  tree.makefile("sub:Lost.kv45");
  ASSERT_EQ(find(":sub:Lost.kv45", name, &volume, &folder, &type, &creator), 1);
  EXPECT_EQ(folder, tree.folderid("sub"));
  mainglobals.currentproject = nullptr;
  DisposeHandle(project.path);
}

TEST_F(Locate, ClosingAForkCountsItsFolderDown) {
  tree.makefile("Notes.txt", "text");
  ConsoleReplies console({});
  ASSERT_EQ(find(tree.hfs("Notes.txt"), name, &volume, &folder, &type, &creator), 1);
  ASSERT_EQ(find(tree.hfs("Notes.txt"), name, &volume, &folder, &type, &creator), 1);
  ASSERT_EQ(entries().at(0).uses, 2);
  for (int uses : {1, 0}) {
    FSRef ref{};
    ASSERT_EQ(FSMakeFSRef(volume, folder, name, &ref), noErr);
    SInt16 fork = 0;
    ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork), noErr);
    EXPECT_EQ(fsclose(fork), noErr);
    if (uses > 0) EXPECT_EQ(entries().at(0).uses, uses);
    else EXPECT_TRUE(entries().empty());
  }
  EXPECT_EQ(fsclose(999), rfNumErr);
}

TEST_F(Locate, TheFilterDecidesInTheRememberedFoldersAndWritesTheCodesBack) {
  tree.makefile("Photo", "x");
  settype(tree.posix("Photo"), fourcc("JPEG"), fourcc("prvw"));
  tree.makefile("Tour", "x");
  settype(tree.posix("Tour"), fourcc("TQBx"), fourcc("JOVr"));
  tree.makefile("Plain.kv45", "x");
  tree.makefile("Tool", "x");
  chmod(tree.posix("Tool").c_str(), 0755);
  ASSERT_EQ(symlink(tree.posix("Tool").c_str(), tree.posix("ToolAlias").c_str()), 0);
  tree.makefolder("App");
  settype(tree.posix("App"), fourcc("fold"), 0, kHasBundle);
  tree.makefolder("Plainfolder");
  addir(kBootVolumeRefNum, tree.folderid());
  const OSType any = 0, app = fourcc("APPL"), unknown = fourcc("????");
  const struct {
    const char* name;
    OSType type;
    OSType creator;
    SInt32 found;
    OSType typeback;
  } cases[] = {
      {"Photo", any, fourcc("****"), 1, fourcc("JPEG")},
      {"Photo", fourcc("JPEG"), any, 1, fourcc("JPEG")},
      {"Photo", fourcc("TEXT"), any, 0, 0},
      {"Photo", any, fourcc("TQAx"), 0, 0},
      {"Tour", any, fourcc("TQAx"), 1, fourcc("TQBx")},
      {"Plain.kv45", any, fourcc("TQAx"), 1, unknown},
      {"Tool", app, any, 1, unknown},
      {"ToolAlias", app, any, 1, unknown},
      {"Photo", app, any, 0, 0},
      {"App", fourcc("TEXT"), fourcc("ttxt"), 1, fourcc("TEXT")},
      {"Plainfolder", any, any, 0, 0},
  };
  for (const auto& c : cases) {
    ConsoleReplies console({});
    type = c.type;
    creator = c.creator;
    folder = 0;
    EXPECT_EQ(find(c.name, name, &volume, &folder, &type, &creator), c.found) << c.name << " " << std::hex << c.type;
    if (c.found == 1) {
      EXPECT_EQ(folder, tree.folderid()) << c.name;
      // Folders pass by their flags, and nothing is written back for them.
      EXPECT_EQ(type, c.typeback) << c.name;
    }
  }
}

TEST_F(Locate, TheOlderFileListShowsByTypeAndCreator) {
  OSType t = fourcc("APPL"), c = 0;
  setcodes(&t, &c);
  CInfoPBRec pb{};
  pb.ioFlFndrInfo = FileInfo{fourcc("adrp"), fourcc("MACS"), kIsAlias, {0, 0}, 0};
  EXPECT_EQ(PlocateMPthefilter(&pb), 0);
  pb.ioFlFndrInfo.finderFlags = 0;
  EXPECT_EQ(PlocateMPthefilter(&pb), 255);
  t = 0;
  c = fourcc("****");
  EXPECT_EQ(PlocateMPthefilter(&pb), 0);
  c = fourcc("ttxt");
  EXPECT_EQ(PlocateMPthefilter(&pb), 255);
}

TEST_F(Locate, TheProbesOfPaths) {
  tree.makefile("a.txt");
  tree.makefolder("f");
  SInt32 id = -1;
  SInt16 vol = -7;
  Handle file = texthandle(tree.hfs("a.txt"));
  EXPECT_EQ(dirthere(file, &id, &vol), 1);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(vol, 0);
  DisposeHandle(file);
  Handle dir = texthandle(tree.hfs("f"));
  EXPECT_EQ(dirthere(dir, &id, &vol), 1);
  EXPECT_EQ(id, tree.folderid("f"));
  EXPECT_EQ(vol, kBootVolumeRefNum);
  DisposeHandle(dir);
  Handle none = texthandle(tree.hfs("nothing"));
  EXPECT_EQ(dirthere(none, &id, &vol), 0);
  DisposeHandle(none);
  Str255 path;
  SetPascal(path, tree.hfs("f"));
  id = 0;
  EXPECT_EQ(shortdirthere(path, &id, &vol), 1);
  EXPECT_EQ(id, tree.folderid("f"));
  SetPascal(path, tree.hfs("a.txt"));
  EXPECT_EQ(shortdirthere(path, &id, &vol), 0);
}

TEST_F(Locate, EventsFromOtherProgramsWaitForTheDialogAndResumeAfterIt) {
  tree.makefile("Found.kv45");
  ConsoleReplies console({tree.posix("Found.kv45")});
  mainglobals.appleeventsuspended = 0;
  SInt16 seen = 0;
  dialogconsole.readline = [&](std::string* line, bool) {
    seen = mainglobals.appleeventsuspended;
    *line = tree.posix("Found.kv45");
    return true;
  };
  ASSERT_EQ(find(tree.hfs("Lost.kv45"), name, &volume, &folder, &type, &creator), 1);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(mainglobals.appleeventsuspended, 0);
}

}  // namespace
