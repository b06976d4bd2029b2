// Tests of long paths of triples, long names, folder paths and path splitting.
#include "system/longpaths.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "system/projectfile.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

namespace {

std::string longpath(const std::string& name, SInt32 folder, SInt32* result = nullptr) {
  Str255 n;
  SetPascal(n, name);
  Handle path = nullptr;
  SInt32 r = newgetlongpath(n, kBootVolumeRefNum, folder, &path, nullptr);
  if (result) *result = r;
  std::string text = textof(path);
  if (path) DisposeHandle(path);
  return text;
}

TEST(LongPaths, PathsOfExistingAndMissingItems) {
  HFSTree tree;
  tree.makefolder("Work");
  SInt32 root = tree.folderid();
  EXPECT_EQ(longpath("", tree.folderid("Work")), tree.hfs("Work:"));
  EXPECT_EQ(longpath("Work", root), tree.hfs("Work:"));
  EXPECT_EQ(longpath("Missing", root), tree.hfs("Missing"));
  std::string longName(100, 'n');
  tree.makefolder("Work:" + longName);
  // Names over 63 characters are appended unlooked-up, even when such a folder exists.
  EXPECT_EQ(longpath(longName, tree.folderid("Work")), tree.hfs("Work:" + longName));
  SInt32 result = 0;
  EXPECT_EQ(longpath("x", 0x7FFFFFF0, &result), "<null>");
  EXPECT_EQ(result, 227);

  CFURLRef url = nullptr;
  Str255 n;
  SetPascal(n, "Missing");
  ASSERT_EQ(newgetlongpath(n, kBootVolumeRefNum, root, nullptr, &url), 0);
  EXPECT_EQ(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle).value_or(""), tree.posix("Missing"));
  CFURLRelease(url);
}

TEST(LongPaths, LongNamesAndFolderPaths) {
  HFSTree tree;
  std::string longName(80, 'q');
  tree.makefile(longName);
  FSRef ref;
  ASSERT_EQ(RefForPath(tree.posix(longName), &ref), noErr);
  FSSpec fsspec;
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &fsspec, nullptr), noErr);
  Handle name = nullptr;
  SInt32 length = 0;
  ASSERT_EQ(getlongname(fsspec.name, fsspec.vRefNum, fsspec.parID, &name, &length), 0);
  EXPECT_EQ(textof(name), longName);
  EXPECT_EQ(length, 80);
  DisposeHandle(name);

  Str255 out;
  EXPECT_EQ(getpath(out, 256, kBootVolumeRefNum, 2), 0);
  EXPECT_EQ(pascaltext(out), "Disk:");
  tree.makefolder("Sub");
  ASSERT_EQ(getpath(out, 256, kBootVolumeRefNum, tree.folderid("Sub")), 0);
  EXPECT_EQ(pascaltext(out), tree.hfs("Sub:"));
  // Too small for the whole path: the upper levels, and an error.
  EXPECT_EQ(getpath(out, 6, kBootVolumeRefNum, tree.folderid("Sub")), 227);
  EXPECT_EQ(pascaltext(out), "Disk:");
  EXPECT_EQ(getpath(out, 3, kBootVolumeRefNum, 2), 227);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(getpath(out, 256, kBootVolumeRefNum, 0x7FFFFFF0), 227);
  EXPECT_EQ(out[0], 0);
  EXPECT_NE(lastsyserr, 0);
}

TEST(LongPaths, SplittingPaths) {
  struct {
    std::string path, folder, name;
  } cases[] = {
      {"Disk:Folder:", "Disk:Folder:", ""},
      {"File", "<null>", "File"},
      {"Disk:Folder:File", "Disk:Folder:", "File"},
  };
  for (const auto& c : cases) {
    Handle path = texthandle(c.path), folder = nullptr, name = nullptr;
    ASSERT_EQ(splitnames(path, &folder, &name), 0);
    EXPECT_EQ(textof(folder), c.folder) << c.path;
    EXPECT_EQ(textof(name), c.name) << c.path;
    DisposeHandle(path);
    if (folder) DisposeHandle(folder);
    DisposeHandle(name);
  }
  Str255 path, folder, name;
  SetPascal(path, "Disk:A:B\rjunk");
  shortsplitnames(path, folder, name);
  EXPECT_EQ(pascaltext(folder), "Disk:A:");
  EXPECT_EQ(pascaltext(name), "B");
}

TEST(LongPaths, ProbesOfItems) {
  HFSTree tree;
  tree.makefolder("Tool.app");
  tree.makefile("Fake.app");
  Str255 name;
  SetPascal(name, "Tool.app");
  EXPECT_EQ(isfolder(name, kBootVolumeRefNum, tree.folderid()), 1);
  EXPECT_EQ(isfile(name, kBootVolumeRefNum, tree.folderid()), 0);
  SetPascal(name, "Fake.app");
  EXPECT_EQ(isfile(name, kBootVolumeRefNum, tree.folderid()), 1);
  SetPascal(name, "Nothing");
  EXPECT_EQ(isfolder(name, kBootVolumeRefNum, tree.folderid()), 0);
  EXPECT_EQ(isfile(name, kBootVolumeRefNum, tree.folderid()), 0);

  FSSpec app{kBootVolumeRefNum, tree.folderid(), {0}};
  SetPascal(app.name, "Tool.app");
  SInt32 holder = 0;
  EXPECT_EQ(FSpIsPackage(&app, &holder), 1);
  EXPECT_EQ(holder, tree.folderid());
  SetPascal(app.name, "Fake.app");
  EXPECT_EQ(FSpIsPackage(&app, &holder), 0);
}

}  // namespace
