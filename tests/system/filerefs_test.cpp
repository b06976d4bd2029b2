// Tests of decomposepath and the file references made from paths.
#include "system/filerefs.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/handletext.h"
#include "store/projectrecord.h"
#include "system/projectfile.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

class FileRefs : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.makefolder("Work");
    tree_.makefolder("Work:Data");
    tree_.makefile("Work:Main");
    project_ = projectfilefields{};
    project_.volume = kBootVolumeRefNum;
    project_.folderid = tree_.folderid("Work");
    project_.path = texthandle(tree_.hfs("Work:Main"));
    mainglobals.defaultvolume = kBootVolumeRefNum;
    mainglobals.defaultfolder = tree_.folderid();
    mainglobals.currentproject = &project_;
  }
  void TearDown() override {
    DisposeHandle(project_.path);
    mainglobals.defaultvolume = 0;
    mainglobals.defaultfolder = 0;
    mainglobals.currentproject = nullptr;
  }

  SInt32 decompose(const std::string& path, Str255 name, SInt16* volume, SInt32* folder, CFURLRef* url = nullptr) {
    Handle h = texthandle(path);
    SInt32 result = decomposepath(h, name, volume, folder, url);
    DisposeHandle(h);
    return result;
  }

  HFSTree tree_;
  projectfilefields project_{};
};

TEST_F(FileRefs, RelativePathsTakeTheCurrentProjectsFolder) {
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  ASSERT_EQ(decompose(":Data:Notes", name, &volume, &folder), 0);
  EXPECT_EQ(pascaltext(name), "Notes");
  EXPECT_EQ(volume, kBootVolumeRefNum);
  EXPECT_EQ(folder, tree_.folderid("Work:Data"));
}

// The program keeps the current project as the current window's: a relative path takes that
// project's folder, by the short route and by the long one (a URL asked for).
TEST_F(FileRefs, RelativePathsTakeTheFolderOfTheCurrentWindowsProject) {
  mainglobals.currentproject = nullptr;
  file project{};
  project.fs = project_;
  mainglobals.current.project = &project;
  for (const bool withurl : {false, true}) {
    Str255 name;
    SInt16 volume = 0;
    SInt32 folder = 0;
    CFURLRef url = nullptr;
    ASSERT_EQ(decompose(":Data:Notes", name, &volume, &folder, withurl ? &url : nullptr), 0) << withurl;
    if (url != nullptr) CFURLRelease(url);
    EXPECT_EQ(pascaltext(name), "Notes") << withurl;
    EXPECT_EQ(folder, tree_.folderid("Work:Data")) << withurl;
  }
  mainglobals.current.project = nullptr;
}

TEST_F(FileRefs, BareNamesTakeTheDefaultFolder) {
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  ASSERT_EQ(decompose("Notes", name, &volume, &folder), 0);
  EXPECT_EQ(pascaltext(name), "Notes");
  EXPECT_EQ(volume, kBootVolumeRefNum);
  EXPECT_EQ(folder, tree_.folderid());
  // With a URL asked for: the folder's URL and the name.
  CFURLRef url = nullptr;
  ASSERT_EQ(decompose("Notes", name, &volume, &folder, &url), 0);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle).value_or(""), tree_.posix("Notes"));
  CFURLRelease(url);
  // A default folder that is gone.
  mainglobals.defaultfolder = 0x7FFFFFF0;
  volume = 0;
  folder = 0;
  EXPECT_EQ(decompose("Notes", name, &volume, &folder), 227);
}

TEST_F(FileRefs, FullPathsShortAndLong) {
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  ASSERT_EQ(decompose(tree_.hfs("Work:New file"), name, &volume, &folder), 0);  // missing item, folder exists
  EXPECT_EQ(pascaltext(name), "New file");
  EXPECT_EQ(folder, tree_.folderid("Work"));
  EXPECT_EQ(decompose(tree_.hfs("Missing:New file"), name, &volume, &folder), 186);

  std::string longName(40, 'x');
  tree_.makefolder("Work:" + longName);
  volume = 0;
  folder = 0;
  ASSERT_EQ(decompose(tree_.hfs("Work:" + longName + ":" + longName + ".txt"), name, &volume, &folder), 0);
  EXPECT_EQ(pascaltext(name), longName + ".txt");
  EXPECT_EQ(folder, tree_.folderid("Work:" + longName));

  std::string nulEnded = tree_.hfs("Work:Main") + std::string(1, '\0');
  ASSERT_EQ(decompose(nulEnded, name, &volume, &folder), 0);
  EXPECT_EQ(pascaltext(name), "Main");

  // Over 255 bytes in all: the long route.
  std::string deep = tree_.hfs("Work:" + longName + ":" + std::string(250, 'a'));
  ASSERT_EQ(decompose(deep, name, &volume, &folder), 0);
  EXPECT_EQ(pascaltext(name), std::string(250, 'a'));
}

// A name with a slash and no colon is a POSIX path: absolute, from the home folder, or relative
// to the default folder (or to the folder given); names outside Mac Roman in their escaped form.
TEST_F(FileRefs, PosixPathsInNames) {
  tree_.makefolder("Work:\xC3\xA9");      // the tree's names are POSIX bytes
  tree_.makefolder("Work:\xE6\x97\xA5");
  const std::string home = tree_.posix("Work");
  const char* savedhome = std::getenv("HOME");
  const std::string oldhome = savedhome ? savedhome : "";
  setenv("HOME", home.c_str(), 1);
  struct {
    std::string path;
    SInt32 folderid;  // the folder given, 0 for the default
    const char* name;
    std::string folder;
  } cases[] = {
      {tree_.posix("Work:Data:Notes"), 0, "Notes", "Work:Data"},
      {tree_.posix("Work:Data") + "/../Main", 0, "Main", "Work"},
      {"~/Data/Notes", 0, "Notes", "Work:Data"},
      {"Work/Data/Notes", 0, "Notes", "Work:Data"},
      {"Data/Notes", tree_.folderid("Work"), "Notes", "Work:Data"},
      {"Work/\x8E/p.kv45", 0, "p.kv45", "Work:\xC3\xA9"},
      {tree_.posix("Work") + "/%E6%97%A5/%F0%9F%98%80.kv45", 0, "%F0%9F%98%80.kv45", "Work:\xE6\x97\xA5"},
  };
  for (const auto& c : cases) {
    Str255 name;
    SInt16 volume = 0;
    SInt32 folder = c.folderid;
    if (folder != 0) volume = kBootVolumeRefNum;
    ASSERT_EQ(decompose(c.path, name, &volume, &folder), 0) << c.path;
    EXPECT_EQ(pascaltext(name), c.name) << c.path;
    EXPECT_EQ(folder, tree_.folderid(c.folder)) << c.path;
  }
  FSRef ref{};
  FSRef main{};
  ASSERT_EQ(RefForPath(tree_.posix("Work:Main"), &main), noErr);
  ASSERT_EQ(hfspath2fsref("Work/Main", &ref), 0);
  EXPECT_EQ(ref.node, main.node);
  Handle path = texthandle("~/Main");
  ASSERT_EQ(posixnametohfs(path), 0);
  EXPECT_EQ(textof(path), tree_.hfs("Work:Main"));
  sethandletext(path, "Disk:a/b");  // a colon path is no POSIX path, whatever its slashes
  ASSERT_EQ(posixnametohfs(path), 0);
  EXPECT_EQ(textof(path), "Disk:a/b");
  DisposeHandle(path);
  if (savedhome) setenv("HOME", oldhome.c_str(), 1);
  else unsetenv("HOME");
}

TEST_F(FileRefs, MakingReferences) {
  FSRef ref;
  Str255 name;
  SetPascal(name, "Notes");
  EXPECT_EQ(FSMakeFSRef(0, 0, name, &ref), fnfErr);
  std::string longName(40, 'L');
  tree_.makefile("Work:" + longName);
  SetPascal(name, longName);
  ASSERT_EQ(FSMakeFSRef(kBootVolumeRefNum, tree_.folderid("Work"), name, &ref), noErr);
  Str255 back;
  ASSERT_EQ(FSRefGetFileName(&ref, back), 0);
  EXPECT_EQ(pascaltext(back), longName);
  SInt16 volume = 0;
  SInt32 parent = 0;
  ASSERT_EQ(decomposefsref(&ref, back, &volume, &parent), noErr);
  EXPECT_EQ(parent, tree_.folderid("Work"));
  EXPECT_EQ(FSRefValid(&ref), 1);
  FSRef zero{};
  EXPECT_EQ(FSRefValid(&zero), 0);

  tree_.makefile("Work:\xE2\x98\x83");  // not Mac Roman: its escaped form, which finds it again
  ASSERT_EQ(RefForPath(tree_.posix("Work:\xE2\x98\x83"), &ref), noErr);
  EXPECT_EQ(FSRefGetFileName(&ref, back), 0);
  EXPECT_EQ(pascaltext(back), "%E2%98%83");
  FSRef again{};
  ASSERT_EQ(FSMakeFSRef(volume, parent, back, &again), noErr);
  EXPECT_EQ(again.node, ref.node);

  ASSERT_EQ(hfspath2fsref(tree_.hfs("Work:Main").c_str(), &ref), 0);
  EXPECT_EQ(hfspath2fsref(tree_.hfs("Work:Nothing").c_str(), &ref), fnfErr);
  ASSERT_EQ(posixpath2fsref(tree_.posix("Work").c_str(), &ref), 0);
}

TEST_F(FileRefs, SpecsFromPathsAndLongSpecs) {
  FSSpec fsspec;
  Boolean isFolder = false;
  ASSERT_EQ(FSHFSPathMakeFSSpec(tree_.hfs("Work:Data").c_str(), &fsspec, &isFolder), noErr);
  EXPECT_TRUE(isFolder);
  EXPECT_EQ(FSHFSPathMakeFSSpec(tree_.hfs("Work:Later").c_str(), &fsspec, nullptr), fnfErr);
  EXPECT_EQ(pascaltext(fsspec.name), "Later");
  EXPECT_EQ(fsspec.parID, tree_.folderid("Work"));

  // Joined to a folder, a relative path names an item of that folder, not of its parent.
  Handle relative = texthandle(":Data:Notes");
  ASSERT_EQ(FSMakeLongFSSpec(kBootVolumeRefNum, tree_.folderid("Work"), relative, &fsspec, nullptr, nullptr), fnfErr);
  EXPECT_EQ(fsspec.parID, tree_.folderid("Work:Data"));
  EXPECT_EQ(pascaltext(fsspec.name), "Notes");
  DisposeHandle(relative);

  FSSpec folderSpec{kBootVolumeRefNum, tree_.folderid("Work"), {0}};
  ASSERT_EQ(MakeCanonFSSpec(&folderSpec), noErr);
  EXPECT_EQ(pascaltext(folderSpec.name), "Work");
  EXPECT_EQ(folderSpec.parID, tree_.folderid());
}

TEST_F(FileRefs, ResolvePathFollowsAliasesOnly) {
  ASSERT_EQ(symlink(tree_.posix("Work:Main").c_str(), tree_.posix("Alias").c_str()), 0);
  Handle path = texthandle(tree_.hfs("Alias"));
  resolvepath(path);
  EXPECT_EQ(textof(path), tree_.hfs("Work:Main"));
  for (const std::string& plain : {tree_.hfs("Work:Main"), tree_.hfs("Nothing here")}) {
    ASSERT_TRUE(PtrToXHand(plain.data(), path, Size(plain.size())) == noErr);
    resolvepath(path);
    EXPECT_EQ(textof(path), plain);
  }
  DisposeHandle(path);
}

}  // namespace

namespace {

TEST_F(FileRefs, OddPathsGiveCodesNotCrashes) {
  struct {
    std::string path;
    SInt32 expected;
  } cases[] = {
      {":", 0},
      {"::::::::", 0},
      {"Disk:", 0},
      {"", 227 - 227},  // a bare empty name in the default folder
      {"Nowhere:at:all", 186},
      {tree_.hfs("Work:") + std::string(1000, 'z') + ":x", 186},
      {tree_.hfs("Work:a\x01" "b:c"), 186},
      {std::string("Disk:\0:x", 8), 237},  // read up to the NUL: the root, which has no name
  };
  for (const auto& c : cases) {
    Str255 name;
    SInt16 volume = 0;
    SInt32 folder = 0;
    EXPECT_EQ(decompose(c.path, name, &volume, &folder), c.expected) << c.path;
  }
  // No volume or folder argument at all.
  Str255 name;
  Handle h = texthandle(":Data:Notes");
  EXPECT_EQ(decomposepath(h, name, nullptr, nullptr, nullptr), 0);
  DisposeHandle(h);
  EXPECT_EQ(decomposepath(nullptr, name, nullptr, nullptr, nullptr), 0);  // the current folder
}

}  // namespace
