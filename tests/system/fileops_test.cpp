// Tests of file and folder creation and deletion, folder trees and the folder list.
#include "system/fileops.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/projectfile.h"
#include "values/handlearrays.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

// All calls share one static buffer, so the result holds only until the next call. Use it once in
// an expression: two uses in the same call would both show the same text.
Str255* pascal(const std::string& text) {
  static Str255 buffer;
  SetPascal(buffer, text);
  return &buffer;
}

// The checks are EXPECT because ASSERT can't be used in a function that returns a value. If the
// catalog call fails, the test is marked as failed and goes on with whatever info holds.
FileInfo finderInfoOf(const std::string& posix) {
  FSRef ref;
  EXPECT_EQ(RefForPath(posix, &ref), noErr);
  FSCatalogInfo info{};
  EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), noErr);
  return info.finderInfo;
}

// Locked means that the owner's write permission is off. A missing file counts as not locked, so a
// true result also shows that the file still exists.
bool locked(const std::string& posix) {
  struct stat st {};
  return stat(posix.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

TEST(FileOps, CreatingAndOverwritingFiles) {
  HFSTree tree;
  FSSpec fsspec;
  FSRef ref;
  ASSERT_EQ(fscreatefile(kBootVolumeRefNum, tree.folderid(), *pascal("Notes"), 0, 0, &fsspec, &ref), noErr);
  EXPECT_EQ(finderInfoOf(tree.posix("Notes")).fileType, fourcc("????"));
  EXPECT_EQ(finderInfoOf(tree.posix("Notes")).fileCreator, fourcc("????"));
  EXPECT_EQ(PascalView(fsspec.name), "Notes");
  // Creating never replaces: the second call asks for other codes but must leave the first file's
  // type alone, and it clears the reference, so its node is 0.
  EXPECT_EQ(fscreatefile(kBootVolumeRefNum, tree.folderid(), *pascal("Notes"), fourcc("TEXT"), fourcc("ttxt"), &fsspec, &ref),
            dupFNErr);
  EXPECT_EQ(finderInfoOf(tree.posix("Notes")).fileType, fourcc("????"));
  EXPECT_EQ(ref.node, 0u);

  tree.makefile("Old", "old bytes");
  // Overwriting takes the existing file, empties it from nine bytes to none and gives it the new
  // type. Both output arguments may be null.
  ASSERT_EQ(fsoverwritefile(kBootVolumeRefNum, tree.folderid(), *pascal("Old"), fourcc("TEXT"), fourcc("ttxt"), nullptr,
                            nullptr),
            noErr);
  struct stat st {};
  ASSERT_EQ(stat(tree.posix("Old").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(finderInfoOf(tree.posix("Old")).fileType, fourcc("TEXT"));

  // No folder has this ID, so the error concerns the folder and not the file. In the next call the
  // name is at fault, since a colon separates the parts of an HFS path.
  EXPECT_EQ(fscreatefile(kBootVolumeRefNum, 0x7FFFFFF0, *pascal("x"), 0, 0, nullptr, nullptr), dirNFErr);
  EXPECT_EQ(fscreatefile(kBootVolumeRefNum, tree.folderid(), *pascal("a:b"), 0, 0, nullptr, nullptr), bdNamErr);
}

TEST(FileOps, CreatingFolders) {
  HFSTree tree;
  SInt32 id = 0;
  // The colon at the end is dropped, so "New:" makes the folder "New".
  ASSERT_EQ(fspcreatedir(kBootVolumeRefNum, tree.folderid(), *pascal("New:"), &id, nullptr), 0);
  EXPECT_EQ(id, tree.folderid("New"));
  SInt32 again = 0;
  // Unlike creating a file, asking for a folder that exists succeeds and gives the ID of the one
  // already there.
  ASSERT_EQ(fspcreatedir(kBootVolumeRefNum, tree.folderid(), *pascal("New"), &again, nullptr), 0);
  EXPECT_EQ(again, id);
  EXPECT_EQ(fspcreatedir(kBootVolumeRefNum, tree.folderid(), *pascal(""), nullptr, nullptr), 227);
  // Once its colon is dropped nothing is left of this name, so it fails just as the empty one
  // does.
  EXPECT_EQ(fspcreatedir(kBootVolumeRefNum, tree.folderid(), *pascal(":"), nullptr, nullptr), 227);
  EXPECT_EQ(fspcreatedir(kBootVolumeRefNum, 0x7FFFFFF0, *pascal("x"), nullptr, nullptr), 227);
}

TEST(FileOps, DeletionUnlocksWaitsAndRestoresTheLock) {
  HFSTree tree;
  tree.makefile("Locked");
  ASSERT_EQ(chmod(tree.posix("Locked").c_str(), 0444), 0);
  ASSERT_EQ(fspdeletefile(kBootVolumeRefNum, tree.folderid(), *pascal("Locked")), 0);
  EXPECT_NE(access(tree.posix("Locked").c_str(), F_OK), 0);

  tree.makefile("Busy");
  ASSERT_EQ(chmod(tree.posix("Busy").c_str(), 0444), 0);
  FSRef ref;
  ASSERT_EQ(RefForPath(tree.posix("Busy"), &ref), noErr);
  SInt16 fork = 0;
  // The open fork makes the file busy, so deletion fails even though the lock could be lifted. The
  // caller gets the general code 227, and the system's own error is left in lastsyserr.
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork), noErr);
  EXPECT_EQ(fsrefdeletefile(&ref), 227);
  EXPECT_EQ(lastsyserr, fBsyErr);
  EXPECT_TRUE(locked(tree.posix("Busy")));  // the failed deletion put the lock back
  FSCloseFork(fork);

  EXPECT_EQ(fspdeletefile(kBootVolumeRefNum, tree.folderid(), *pascal("Missing")), 227);
  EXPECT_EQ(lastsyserr, fnfErr);
}

TEST(FileOps, FolderTrees) {
  HFSTree tree;
  tree.makefolder("Tree");
  tree.makefolder("Tree:Sub");
  tree.makefile("Tree:Sub:deep");
  tree.makefile("Tree:top");
  // The locked file sits two levels down, so the deletion has to lift locks inside subfolders as
  // well.
  ASSERT_EQ(chmod(tree.posix("Tree:Sub:deep").c_str(), 0444), 0);
  FSRef folder, file;
  ASSERT_EQ(RefForPath(tree.posix("Tree"), &folder), noErr);
  ASSERT_EQ(RefForPath(tree.posix("Tree:top"), &file), noErr);
  // A reference to a file is turned down with the folder error. The folder itself, and not just
  // its contents, must be gone after the next call.
  EXPECT_EQ(FSDeleteContainer(&file), dirNFErr);
  ASSERT_EQ(FSDeleteContainer(&folder), noErr);
  EXPECT_NE(access(tree.posix("Tree").c_str(), F_OK), 0);

  tree.makefolder("Other");
  tree.makefolder("Other:In");
  tree.makefile("Other:In:a");
  tree.makefile("Other:b");
  ASSERT_EQ(chmod(tree.posix("Other:b").c_str(), 0444), 0);
  ASSERT_EQ(DeleteDirectory(kBootVolumeRefNum, tree.folderid(), *pascal("Other")), noErr);
  EXPECT_NE(access(tree.posix("Other").c_str(), F_OK), 0);
  tree.makefile("plain");
  EXPECT_EQ(DeleteDirectory(kBootVolumeRefNum, tree.folderid(), *pascal("plain")), dirNFErr);
}

TEST(FileOps, KilldirCountsUsesDown) {
  Handle saved = mainglobals.dirlist;
  // The list is global, so the test starts from none, lets addir build its own, and puts the saved
  // one back at the end.
  mainglobals.dirlist = nullptr;
  addir(-1, 100);
  addir(-1, 100);
  addir(-1, 100);
  addir(-1, 200);
  // Three additions of folder 100 share one entry with a count of 3, so this call brings it to 2
  // and the entry stays.
  killdir(-1, 100);
  dirlistentry first;
  std::memcpy(&first, *mainglobals.dirlist, sizeof first);
  EXPECT_EQ(first.uses, 2);
  // Folder 200 was added once, so its count runs out and the entry is removed, leaving the size of
  // a single entry. Folder 999, next, is not in the list and changes nothing.
  killdir(-1, 200);
  EXPECT_EQ(GetHandleSize(mainglobals.dirlist), Size(sizeof(dirlistentry)));
  killdir(-1, 999);
  EXPECT_EQ(GetHandleSize(mainglobals.dirlist), Size(sizeof(dirlistentry)));
  DisposeHandle(mainglobals.dirlist);
  mainglobals.dirlist = saved;
}

TEST(FileOps, NoticesCheckTheirFolder) {
  HFSTree tree;
  EXPECT_EQ(FNNotifyByFolderID(kBootVolumeRefNum, tree.folderid()), noErr);
  EXPECT_EQ(FNNotifyByFolderPath(*pascal(tree.hfs())), noErr);
  // The file need not exist, as only the folder that would hold it is checked.
  EXPECT_EQ(FNNotifyByFilePath(*pascal(tree.hfs("not yet there"))), noErr);
  EXPECT_NE(FNNotifyByFolderID(kBootVolumeRefNum, 0x7FFFFFF0), noErr);
}

}  // namespace
