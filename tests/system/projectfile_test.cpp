// Tests of the project file's record: fsinit, the openers, record-level reads and writes, close.
#include "system/projectfile.h"

#include "platform/core/files/forks.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/resourcefile.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "system/fileopeners.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.makefolder("Work");
    tree_.makefile("Work:Main", "0123456789");
    ASSERT_EQ(RefForPath(tree_.posix("Work:Main"), &ref_), noErr);
    ASSERT_EQ(fsrefopenstar(&ref_, &f_), 0);
  }
  void TearDown() override {
    SimulateForkReadErrors(0, noErr);
    if (f_.datafork != 0) fsclosestar(&f_);
  }

  HFSTree tree_;
  FSRef ref_{};
  projectfilefields f_{};
};

TEST_F(ProjectFile, OpeningFillsTheRecord) {
  EXPECT_NE(f_.datafork, 0);
  EXPECT_EQ(textof(f_.path), tree_.hfs("Work:Main"));
  EXPECT_EQ(textof(f_.name), "Main");
  EXPECT_EQ(std::string((char*)f_.shortname + 1, f_.shortname[0]), "Main");
  EXPECT_EQ(f_.fsspec.parID, tree_.folderid("Work"));
  EXPECT_NE(f_.url, nullptr);
  EXPECT_EQ(f_.position, 0u);
}

TEST_F(ProjectFile, ReadsRetryTransientErrorsAndStopAtTheEnd) {
  char buffer[8] = {};
  SimulateForkReadErrors(2, ioErr);  // the third attempt succeeds
  ASSERT_EQ(fsreadstar(&f_, buffer, 4), 0);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(f_.position, 4u);

  SimulateForkReadErrors(50, ioErr);
  EXPECT_EQ(fsreadstar(&f_, buffer, 4), 227);
  EXPECT_EQ(lastsyserr, ioErr);
  EXPECT_EQ(f_.position, 4u);
  SimulateForkReadErrors(49, ioErr);
  EXPECT_EQ(fsreadstar(&f_, buffer, 1), 0);
  SimulateForkReadErrors(0, noErr);

  EXPECT_EQ(fsreadstar(&f_, buffer, 8), 227);  // 5 bytes are left
  EXPECT_EQ(lastsyserr, eofErr);
  EXPECT_EQ(f_.position, 5u);
}

TEST_F(ProjectFile, WritesLengthsAndFlushes) {
  f_.position = 8;
  ASSERT_EQ(fswritestar(&f_, "ABCD", 4), 0);
  EXPECT_EQ(f_.position, 12u);
  UInt32 length = 0;
  ASSERT_EQ(fsgetendofile(&f_, &length), 0);
  EXPECT_EQ(length, 12u);
  ASSERT_EQ(fssetendofile(&f_, 3), 0);
  ASSERT_EQ(fsgetendofile(&f_, &length), 0);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(fssetendofile(&f_, -1), 227);
  EXPECT_EQ(fsflushstar(&f_), 0);
}

TEST_F(ProjectFile, AFailedWriteAdvancesOnlyByWhatWasWritten) {
  projectfilefields reader{};
  CFURLRef url = CFURLCreateFromFSRef(&ref_);
  ASSERT_EQ(furlopenreadonlystar(url, &reader), 0);
  CFURLRelease(url);
  reader.position = 3;
  EXPECT_EQ(fswritestar(&reader, "xyz", 3), 227);
  EXPECT_EQ(lastsyserr, wrPermErr);
  EXPECT_EQ(reader.position, 3u);
  ASSERT_EQ(fsclosestar(&reader), 0);
}

TEST_F(ProjectFile, FilesOfTwoGigabytesOrMoreAreRefused) {
  int fd = open(tree_.posix("Work:Main").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t(3) << 30), 0);  // sparse: takes no disk space
  close(fd);
  UInt32 length = 1;
  EXPECT_EQ(fsgetendofile(&f_, &length), 227);
  EXPECT_EQ(lastsyserr, fileBoundsErr);
  EXPECT_EQ(length, 1u);
}

TEST_F(ProjectFile, ASecondWriterGetsBusyAndOpensReadOnly) {
  FSRef again = ref_;
  SInt16 fork = 0;
  EXPECT_EQ(fsrefopenfile(&again, &fork), 227);
  EXPECT_EQ(lastsyserr, opWrErr);
  Str255 name = {4, 'M', 'a', 'i', 'n'};
  SInt16 readwrite = -1;
  ASSERT_EQ(fsopenit(name, kBootVolumeRefNum, tree_.folderid("Work"), &fork, nullptr, &readwrite), noErr);
  EXPECT_EQ(readwrite, 0);
  myFSCloseFork(fork);
}

TEST_F(ProjectFile, CloseTwiceKeepsTheHandles) {
  long handles = LiveHandleCount();
  ASSERT_EQ(fsclosestar(&f_), 0);
  EXPECT_EQ(f_.datafork, 0);
  EXPECT_EQ(f_.path, nullptr);
  EXPECT_EQ(f_.url, nullptr);
  EXPECT_EQ(LiveHandleCount(), handles - 2);
  f_.path = texthandle("kept");
  EXPECT_EQ(fsclosestar(&f_), 227);
  EXPECT_EQ(textof(f_.path), "kept");
  DisposeHandle(f_.path);
  f_.path = nullptr;
}

TEST_F(ProjectFile, ResourceForksByTriple) {
  Str255 name = {4, 'M', 'a', 'i', 'n'};
  SInt16 refnum = 0;
  EXPECT_EQ(fspopenresfile(kBootVolumeRefNum, tree_.folderid("Work"), name, fsRdWrPerm, &refnum), 227);
  EXPECT_EQ(lastsyserr, errFSForkNotFound);
  ASSERT_EQ(FSCreateResourceFork(&ref_), noErr);
  ASSERT_EQ(fspopenresfile(kBootVolumeRefNum, tree_.folderid("Work"), name, fsRdWrPerm, &refnum), 0);
  EXPECT_EQ(CurResFile(), refnum);
  CloseResFile(refnum);
  Str255 missing = {4, 'N', 'o', 'n', 'e'};
  EXPECT_EQ(fspopenresfile(kBootVolumeRefNum, tree_.folderid("Work"), missing, fsRdPerm, &refnum), 227);
  EXPECT_EQ(lastsyserr, fnfErr);
}

TEST(ProjectFileInit, FromAPathOrAReferenceAndUrl) {
  HFSTree tree;
  tree.makefolder("Work");
  tree.makefile("Work:Main");
  projectfilefields byPath{};
  ASSERT_EQ(fsinit(tree.hfs("Work:Main").c_str(), &byPath), 0);
  EXPECT_EQ(textof(byPath.name), "Main");
  EXPECT_TRUE(FSIsFSRefValid(&byPath.ref));
  projectfilefields nothing{};
  EXPECT_EQ(fsinit(nullptr, &nothing), 227);

  // The URL openers make records with both a reference and a URL: filled like any other.
  projectfilefields byURL{};
  ASSERT_EQ(furlopenreadonlystar(byPath.url, &byURL), 0);
  EXPECT_EQ(textof(byURL.path), tree.hfs("Work:Main"));
  EXPECT_EQ(byURL.fsspec.parID, tree.folderid("Work"));
  ASSERT_EQ(fsclosestar(&byURL), 0);

  std::string longName(40, 'P');
  tree.makefile("Work:" + longName);
  projectfilefields longer{};
  ASSERT_EQ(fsinit(tree.hfs("Work:" + longName).c_str(), &longer), 0);
  EXPECT_EQ(longer.shortname[0], 31);
  EXPECT_EQ(textof(longer.name), longName);
  EXPECT_EQ(longer.shortpath[0], std::min<size_t>(87, tree.hfs("Work:" + longName).size()));
  for (auto* f : {&byPath, &longer}) {
    DisposeHandle(f->name);
    DisposeHandle(f->path);
    CFURLRelease(f->url);
  }
}

TEST(FileOpeners, LockedFilesOpenReadOnlyAndAliasesResolve) {
  HFSTree tree;
  tree.makefile("Locked", "x");
  ASSERT_EQ(chmod(tree.posix("Locked").c_str(), 0444), 0);
  Str255 name = {6, 'L', 'o', 'c', 'k', 'e', 'd'};
  SInt16 fork = 0, readwrite = -1;
  ASSERT_EQ(fsopenit(name, kBootVolumeRefNum, tree.folderid(), &fork, nullptr, &readwrite), noErr);
  EXPECT_EQ(readwrite, 0);
  myFSCloseFork(fork);
  Str255 missing = {4, 'N', 'o', 'n', 'e'};
  EXPECT_EQ(fsopenit(missing, kBootVolumeRefNum, tree.folderid(), &fork, nullptr, &readwrite), fnfErr);

  ASSERT_EQ(symlink(tree.posix("Locked").c_str(), tree.posix("Link").c_str()), 0);
  Str255 link = {4, 'L', 'i', 'n', 'k'};
  SInt16 volume = kBootVolumeRefNum;
  SInt32 folder = tree.folderid();
  ASSERT_EQ(resolvename(link, &volume, &folder, nullptr), 0);
  EXPECT_EQ(pascaltext(link), "Locked");

  Handle bare = texthandle("Locked");
  ASSERT_EQ(resolvelongname(bare, &volume, &folder, nullptr), 0);
  EXPECT_EQ(textof(bare), "Locked");
  Handle nowhere = texthandle(tree.hfs("Nope:Locked"));
  EXPECT_EQ(resolvelongname(nowhere, &volume, &folder, nullptr), 227);
  DisposeHandle(bare);
  DisposeHandle(nowhere);

  SInt16 res = 0;
  EXPECT_EQ(fsopenres(name, kBootVolumeRefNum, tree.folderid(), &res), errFSForkNotFound);
}

}  // namespace
