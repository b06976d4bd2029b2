// Tests of the file operations by path and of name extensions.
#include "system/pathops.h"

#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/pstring.h"
#include "system/filerefs.h"
#include "system/projectfile.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string bytesof(const std::string& posix) {
  std::ifstream in(posix, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

FileInfo finderinfo(const std::string& posix) {
  FSRef ref{};
  Boolean folder = false;
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(posix.c_str()), &ref, &folder), noErr);
  FSCatalogInfo info{};
  EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), noErr);
  return info.finderInfo;
}

void withresourcefork(const std::string& posix, const std::string& fork, OSType type = fourcc("TEXT")) {
  ASSERT_TRUE(WriteFinderInfo(posix, FileInfo{type, fourcc("ttxt"), 0, {0, 0}, 0}));
  AppleDouble sidecar = ReadSidecar(posix).value_or(AppleDouble{});
  SetEntry(&sidecar, kAppleDoubleResourceFork, fork);
  ASSERT_TRUE(WriteSidecar(posix, sidecar));
}

std::string extension(const char* path) {
  std::array<char, 6> out{};
  grabpathextension(path, out.data());
  return out.data();
}

TEST(PathOps, ExtensionsOfPathsAndNames) {
  const struct {
    const char* path;
    const char* extension;
  } cases[] = {{"Disk:Photo.JPG", ".JPG"}, {"Disk:Report.html", ".html"}, {"Disk:Archive.backup", ""},
               {"Disk:Take.123", ""},      {"Disk:Notes.", ""},           {"Disk:Notes", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(extension(c.path), c.extension) << c.path;
  EXPECT_EQ(extension(std::string(8182, 'a').append(".txt").c_str()), "");
  Str255 name, out;
  const struct {
    const char* name;
    const char* extension;
  } names[] = {{"Photo.jpeg", ".jpeg"}, {"a.b.c", ".c"}, {"None", ""}, {"Dot.", ""}};
  for (const auto& n : names) {
    SetPascal(name, n.name);
    grabfilextension(name, out);
    EXPECT_EQ(PascalView(out), n.extension) << n.name;
  }
}

TEST(PathOps, TypeTestsByExtensionThenByFinderType) {
  HFSTree tree;
  EXPECT_EQ(fsfileistype(tree.hfs("a.jpeg").c_str(), fourcc("JPEG")), 1);  // no file at all
  EXPECT_EQ(fsfileistype(tree.hfs("b.GIF").c_str(), fourcc("GIF ")), 1);
  tree.makefile("a.txt", "x");
  EXPECT_EQ(fsfileistype(tree.hfs("a.txt").c_str(), fourcc("TEXT")), 0);
  withresourcefork(tree.posix("a.txt"), "");
  EXPECT_EQ(fsfileistype(tree.hfs("a.txt").c_str(), fourcc("TEXT")), 1);
  EXPECT_EQ(fsfileistype(tree.hfs("missing.txt").c_str(), fourcc("TEXT")), 0);
}

TEST(PathOps, SizesCountBothForks) {
  HFSTree tree;
  tree.makefile("Both", std::string(10, 'd'));
  withresourcefork(tree.posix("Both"), std::string(20, 'r'));
  UInt32 size = 0;
  ASSERT_EQ(fsgetfilesize(tree.hfs("Both").c_str(), &size), 0);
  EXPECT_EQ(size, 30u);
  EXPECT_EQ(fsgetfilesize(tree.hfs("Gone").c_str(), &size), 227);
  EXPECT_EQ(lastsyserr, fnfErr);
  UInt32 free = 0;
  ASSERT_EQ(fsgetdiskfreespace(tree.hfs("Both").c_str(), &free), 0);
  EXPECT_GT(free, 0u);
}

TEST(PathOps, FoldersAreMadeAndDeleted) {
  HFSTree tree;
  tree.makefile("file", "x");
  EXPECT_EQ(fscreatedir(tree.hfs("New").c_str()), 0);
  EXPECT_GT(tree.folderid("New"), 0);
  EXPECT_EQ(fscreatedir(tree.hfs("New").c_str()), 0);
  EXPECT_EQ(fscreatedir(tree.hfs("file").c_str()), 227);
  EXPECT_EQ(fscreatedir(""), 227);
  EXPECT_EQ(fscreatedir(tree.hfs("no:such").c_str()), coreFoundationUnknownErr);
  UInt16 locked = 7;
  EXPECT_EQ(fsgetfolderinfo(tree.hfs("New").c_str(), &locked), 0);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(fsgetfolderinfo(tree.hfs("file").c_str(), &locked), 227);
  EXPECT_EQ(fsdeletedir(tree.hfs("New").c_str()), 0);
  EXPECT_EQ(tree.folderid("New"), 0);
  EXPECT_EQ(fsdeletedir(tree.hfs("New").c_str()), 227);
  EXPECT_EQ(lastsyserr, dirNFErr);
}

TEST(PathOps, LockingHidingAndDeletingFiles) {
  HFSTree tree;
  tree.makefile("f", "x");
  const std::string path = tree.hfs("f");
  UInt16 busy = 7, locked = 7;
  ASSERT_EQ(fsgetfileinfo(path.c_str(), &busy, &locked), 0);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(locked, 0);
  ASSERT_EQ(fslockfile(path.c_str()), 0);
  ASSERT_EQ(fsgetfileinfo(path.c_str(), &busy, &locked), 0);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(busy, 0);
  UInt16 folderlocked = 0;
  EXPECT_EQ(fsgetfolderinfo(path.c_str(), &folderlocked), 227);
  EXPECT_EQ(folderlocked, 1);
  ASSERT_EQ(fsunlockfile(path.c_str()), 0);
  ASSERT_EQ(fsgetfileinfo(path.c_str(), nullptr, &locked), 0);
  EXPECT_EQ(locked, 0);
  ASSERT_EQ(fshidefile(path.c_str()), 0);
  EXPECT_TRUE(finderinfo(tree.posix("f")).finderFlags & kIsInvisible);
  ASSERT_EQ(fslockfile(path.c_str()), 0);
  EXPECT_EQ(fsdeletefile(path.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(tree.posix("f")));
  EXPECT_EQ(fsdeletefile(path.c_str()), 227);
  EXPECT_EQ(lastsyserr, fnfErr);
}

TEST(PathOps, AFileTheEngineHoldsForWritingIsBusy) {
  HFSTree tree;
  tree.makefile("held", "x");
  FSRef ref{};
  ASSERT_EQ(hfspath2fsref(tree.hfs("held").c_str(), &ref), 0);
  SInt16 fork = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork), noErr);
  UInt16 busy = 0;
  ASSERT_EQ(fsgetfileinfo(tree.hfs("held").c_str(), &busy, nullptr), 0);
  EXPECT_EQ(busy, 1);
  FSCloseFork(fork);
  ASSERT_EQ(fsgetfileinfo(tree.hfs("held").c_str(), &busy, nullptr), 0);
  EXPECT_EQ(busy, 0);
}

TEST(PathOps, RenamingChangesLetterCaseOnly) {
  HFSTree tree;
  tree.makefile("read me", "x");
  ASSERT_EQ(fsrenamefile(tree.hfs("read me").c_str(), tree.hfs("Read Me").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(tree.posix("Read Me")));
  EXPECT_FALSE(std::filesystem::exists(tree.posix("read me")));
  EXPECT_EQ(fsrenamefile(tree.hfs("Read Me").c_str(), tree.hfs("Other").c_str()), 227);
  EXPECT_EQ(lastsyserr, paramErr);
  EXPECT_TRUE(std::filesystem::exists(tree.posix("Read Me")));
}

TEST(PathOps, CopyingTakesBothForksAndTheType) {
  HFSTree tree;
  tree.makefile("src", "data bytes");
  withresourcefork(tree.posix("src"), "fork bytes", fourcc("JPEG"));
  ASSERT_EQ(fscopyfile(tree.hfs("src").c_str(), tree.hfs("copy").c_str()), 0);
  EXPECT_EQ(bytesof(tree.posix("copy")), "data bytes");
  EXPECT_EQ(finderinfo(tree.posix("copy")).fileType, fourcc("JPEG"));
  UInt32 size = 0;
  ASSERT_EQ(fsgetfilesize(tree.hfs("copy").c_str(), &size), 0);
  EXPECT_EQ(size, 20u);
  // Over an existing file, which keeps its flags but takes the type and the bytes.
  tree.makefile("old", "an older and longer text");
  ASSERT_TRUE(WriteFinderInfo(tree.posix("old"), FileInfo{fourcc("TEXT"), fourcc("ttxt"), kIsInvisible, {0, 0}, 0}));
  ASSERT_EQ(fscopyfile(tree.hfs("src").c_str(), tree.hfs("old").c_str()), 0);
  EXPECT_EQ(bytesof(tree.posix("old")), "data bytes");
  EXPECT_EQ(finderinfo(tree.posix("old")).fileType, fourcc("JPEG"));
  EXPECT_TRUE(finderinfo(tree.posix("old")).finderFlags & kIsInvisible);
  // Onto itself in other letter case: nothing happens.
  EXPECT_EQ(fscopyfile(tree.hfs("src").c_str(), tree.hfs("SRC").c_str()), 0);
  EXPECT_EQ(bytesof(tree.posix("src")), "data bytes");
  // Only the two files and their sidecars: no copy left behind under another name.
  int items = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tree.posix(""))) ++items;
  EXPECT_EQ(items, 6);
}

TEST(PathOps, AFailedCopyLeavesTheDestinationAsItWas) {
  HFSTree tree;
  tree.makefile("src", "data");
  tree.makefile("locked", "keep");
  ASSERT_EQ(fslockfile(tree.hfs("locked").c_str()), 0);
  EXPECT_EQ(fscopyfile(tree.hfs("src").c_str(), tree.hfs("locked").c_str()), 227);
  EXPECT_EQ(bytesof(tree.posix("locked")), "keep");
  EXPECT_EQ(fscopyfile(tree.hfs("none").c_str(), tree.hfs("x").c_str()), 227);
  EXPECT_EQ(lastsyserr, fnfErr);
  EXPECT_EQ(fscopyfile(tree.hfs("src").c_str(), tree.hfs("no:x").c_str()), 227);
  EXPECT_EQ(lastsyserr, fnfErr);
  // A read that fails halfway: the existing destination keeps its bytes and no copy is left.
  tree.makefile("dest", "previous");
  SimulateForkReadErrors(1, ioErr);
  EXPECT_EQ(fscopyfile(tree.hfs("src").c_str(), tree.hfs("dest").c_str()), 227);
  SimulateForkReadErrors(0, noErr);
  EXPECT_EQ(lastsyserr, ioErr);
  EXPECT_EQ(bytesof(tree.posix("dest")), "previous");
  int items = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tree.posix(""))) ++items;
  EXPECT_EQ(items, 3);
}

TEST(PathOps, ChunkedCopyReportsAShortRead) {
  HFSTree tree;
  tree.makefile("short", "abc");
  tree.makefile("to", "");
  FSRef from{}, to{};
  ASSERT_EQ(hfspath2fsref(tree.hfs("short").c_str(), &from), 0);
  ASSERT_EQ(hfspath2fsref(tree.hfs("to").c_str(), &to), 0);
  SInt16 a = 0, b = 0;
  ASSERT_EQ(FSOpenFork(&from, 0, nullptr, fsRdPermission, &a), noErr);
  ASSERT_EQ(FSOpenFork(&to, 0, nullptr, fsRdWrPermission, &b), noErr);
  EXPECT_EQ(fslowcopy(a, b, 3), noErr);
  EXPECT_EQ(fslowcopy(a, b, 10), eofErr);
  FSCloseFork(a);
  FSCloseFork(b);
  EXPECT_EQ(bytesof(tree.posix("to")).substr(0, 3), "abc");
}

}  // namespace
