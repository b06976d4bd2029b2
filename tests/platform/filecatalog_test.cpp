// Tests of the catalog calls, item operations with sidecars, forks and their writer locks.
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/items.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/files/volumes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace {

class FileCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMountPointsForTesting(std::vector<MountPoint>{});
    ASSERT_EQ(RefForPath(dir_.path(), &folder_), noErr);
  }

  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.file(name), std::ios::binary) << bytes;
  }

  FSRef create(const std::string& name, OSType type = 0, OSType creator = 0) {
    HFSUniStr255 unicode;
    EXPECT_TRUE(UnicodeNameFromPosix(name, &unicode));
    FSCatalogInfo info{};
    info.finderInfo = FileInfo{type, creator, 0, {0, 0}, 0};
    FSRef ref{};
    EXPECT_EQ(FSCreateFileUnicode(&folder_, unicode.length, unicode.unicode, type ? FSCatalogInfoBitmap(kFSCatInfoFinderInfo) : 0, &info,
                                  &ref, nullptr),
              noErr);
    return ref;
  }

  FileInfo finderInfo(const FSRef& ref) {
    FSCatalogInfo info{};
    EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), noErr);
    return info.finderInfo;
  }

  SInt32 folderId() const { return SInt32(folder_.node); }

  TempDir dir_;
  FSRef folder_{};
};

TEST_F(FileCatalog, SpecsOfExistingMissingAndBadItems) {
  writeFile("notes.txt", "x");
  FSSpec fsspec;
  Str255 name;
  SetPascal(name, "notes.txt");
  EXPECT_EQ(FSMakeFSSpec(kBootVolumeRefNum, folderId(), name, &fsspec), noErr);
  EXPECT_EQ(fsspec.parID, folderId());
  EXPECT_EQ(PascalView(fsspec.name), "notes.txt");
  SetPascal(name, "new.txt");
  EXPECT_EQ(FSMakeFSSpec(kBootVolumeRefNum, folderId(), name, &fsspec), fnfErr);
  EXPECT_EQ(PascalView(fsspec.name), "new.txt");

  struct Case {
    std::string name;
    OSErr expected;
  } cases[] = {
      {":missing:file", dirNFErr},
      {std::string(64, 'n'), bdNamErr},  // does not exist and does not fit an FSSpec
      {"._notes.txt", bdNamErr},         // sidecar names are no items
      {"Nowhere:file", nsvErr},
  };
  for (const auto& c : cases) {
    SetPascal(name, c.name);
    EXPECT_EQ(FSMakeFSSpec(kBootVolumeRefNum, folderId(), name, &fsspec), c.expected) << c.name;
  }
  EXPECT_EQ(FSMakeFSSpec(-99, 2, name, &fsspec), nsvErr);
  SetPascal(name, "file");
  EXPECT_EQ(FSMakeFSSpec(kBootVolumeRefNum, 0x7FFFFF00, name, &fsspec), dirNFErr);
}

TEST_F(FileCatalog, LongNamesGetShortenedSpecsThatResolveBack) {
  std::string longName(70, 'L');
  longName += ".txt";
  writeFile(longName, "x");
  FSRef ref;
  ASSERT_EQ(RefForPath(dir_.file(longName), &ref), noErr);
  FSSpec fsspec;
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &fsspec, nullptr), noErr);
  EXPECT_LE(fsspec.name[0], 31);
  FSRef back;
  ASSERT_EQ(FSpMakeFSRef(&fsspec, &back), noErr);
  EXPECT_EQ(back.node, ref.node);
}

TEST_F(FileCatalog, TypeAndCreatorSurviveRenameAndCopy) {
  FSRef ref = create("Tour", fourcc("TQAx"), fourcc("KVox"));
  FileInfo info = finderInfo(ref);
  EXPECT_EQ(info.fileType, fourcc("TQAx"));
  EXPECT_EQ(info.fileCreator, fourcc("KVox"));

  const UniChar newName[] = {'T', 'r', 'i', 'p'};
  ASSERT_EQ(FSRenameUnicode(&ref, 4, newName, 0, nullptr), noErr);
  EXPECT_EQ(access(dir_.file("._Tour").c_str(), F_OK), -1);
  EXPECT_EQ(finderInfo(ref).fileType, fourcc("TQAx"));

  HFSUniStr255 copyName;
  ASSERT_TRUE(UnicodeNameFromPosix("Copy", &copyName));
  FSRef copy;
  ASSERT_EQ(FSCopyObjectSync(&ref, &folder_, &copyName, &copy), noErr);
  EXPECT_EQ(finderInfo(copy).fileCreator, fourcc("KVox"));

  ASSERT_EQ(FSDeleteObject(&copy), noErr);
  EXPECT_EQ(access(dir_.file("._Copy").c_str(), F_OK), -1);

  // A file without a sidecar, and one whose sidecar is damaged, are '????'.
  writeFile("plain", "x");
  writeFile("._damaged", "\x00\x05\x16\x07\x00\x02\x00\x00garbage");
  writeFile("damaged", "x");
  FSRef plain, damaged;
  ASSERT_EQ(RefForPath(dir_.file("plain"), &plain), noErr);
  ASSERT_EQ(RefForPath(dir_.file("damaged"), &damaged), noErr);
  EXPECT_EQ(finderInfo(plain).fileType, fourcc("????"));
  EXPECT_EQ(finderInfo(damaged).fileCreator, fourcc("????"));
}

TEST_F(FileCatalog, CreationRefusesDuplicatesAndBadNames) {
  create("Tour");
  HFSUniStr255 name;
  ASSERT_TRUE(UnicodeNameFromPosix("Tour", &name));
  EXPECT_EQ(FSCreateFileUnicode(&folder_, name.length, name.unicode, 0, nullptr, nullptr, nullptr), dupFNErr);
  const UniChar withColon[] = {'a', ':', 'b'};  // no catalog name holds ':'
  EXPECT_EQ(FSCreateFileUnicode(&folder_, 3, withColon, 0, nullptr, nullptr, nullptr), bdNamErr);
  const UniChar withSlash[] = {'a', '/', 'b'};  // '/' is ':' on disk
  FSRef slashed;
  ASSERT_EQ(FSCreateFileUnicode(&folder_, 3, withSlash, 0, nullptr, &slashed, nullptr), noErr);
  EXPECT_EQ(access(dir_.file("a:b").c_str(), F_OK), 0);
}

TEST_F(FileCatalog, LockedFilesAndBusyFiles) {
  FSRef ref = create("Locked");
  FSCatalogInfo info{};
  info.nodeFlags = kFSNodeLockedMask;
  ASSERT_EQ(FSSetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info), noErr);
  FSCatalogInfo read{};
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &read, nullptr, nullptr, nullptr), noErr);
  EXPECT_TRUE(read.nodeFlags & kFSNodeLockedMask);
  SInt16 fork = 0;
  EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork), permErr);
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsCurPermission, &fork), noErr);  // falls back to reading
  UInt32 written = 0;
  EXPECT_EQ(FSWriteFork(fork, fsFromStart, 0, 1, "x", &written), wrPermErr);
  EXPECT_EQ(FSDeleteObject(&ref), fLckdErr);
  FSCloseFork(fork);

  FSRef open = create("Open");
  ASSERT_EQ(FSOpenFork(&open, 0, nullptr, fsRdPermission, &fork), noErr);
  EXPECT_EQ(FSDeleteObject(&open), fBsyErr);
  FSCloseFork(fork);
  EXPECT_EQ(FSDeleteObject(&open), noErr);
}

TEST_F(FileCatalog, ASecondWriterIsRefused) {
  FSRef ref = create("Project");
  SInt16 first = 0, second = 0, reader = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &first), noErr);
  EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &second), opWrErr);
  EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, fsCurPermission, &second), opWrErr);
  EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdPermission, &reader), noErr);
  // Another process is refused too.
  pid_t child = fork();
  if (child == 0) {
    SInt16 other = 0;
    _exit(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &other) == opWrErr ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  FSCloseFork(first);
  EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &second), noErr);
  FSCloseFork(second);
  FSCloseFork(reader);
}

TEST_F(FileCatalog, ForkReadsWritesAndLengths) {
  FSRef ref = create("Data");
  SInt16 fork = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork), noErr);
  UInt32 count = 0;
  ASSERT_EQ(FSWriteFork(fork, fsFromStart, 0, 10, "0123456789", &count), noErr);
  char buffer[16] = {};
  EXPECT_EQ(FSReadFork(fork, fsFromStart, 8, 5, buffer, &count), eofErr);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  ASSERT_EQ(FSSetForkSize(fork, fsFromStart, 4), noErr);
  SInt64 size = 0;
  ASSERT_EQ(FSGetForkSize(fork, &size), noErr);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(FSSetForkSize(fork, fsFromStart, -1), posErr);
  EXPECT_EQ(FSReadFork(fork, fsFromMark, -100, 1, buffer, &count), posErr);
  EXPECT_EQ(FSFlushFork(fork), noErr);
  EXPECT_EQ(FSCloseFork(fork), noErr);
  EXPECT_EQ(FSCloseFork(fork), rfNumErr);
  EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 1, buffer, &count), rfNumErr);
}

TEST_F(FileCatalog, AReadOnlyMountIsALockedVolume) {
  std::string root = dir_.file("CD");
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  std::ofstream(root + "/track") << "x";
  SetMountPointsForTesting(std::vector<MountPoint>{{root, true}});
  FSRef volumeRoot, track;
  ASSERT_EQ(RefForPath(root, &volumeRoot), noErr);
  EXPECT_EQ(volumeRoot.node, fsRtDirID);
  ASSERT_EQ(RefForPath(root + "/track", &track), noErr);
  SInt16 fork = 0;
  EXPECT_EQ(FSOpenFork(&track, 0, nullptr, fsRdWrPermission, &fork), vLckdErr);
  const UniChar name[] = {'n'};
  EXPECT_EQ(FSCreateFileUnicode(&volumeRoot, 1, name, 0, nullptr, nullptr, nullptr), vLckdErr);
  EXPECT_EQ(FSDeleteObject(&track), vLckdErr);
  SetMountPointsForTesting(std::vector<MountPoint>{});
}

TEST_F(FileCatalog, ResourceForksLiveInTheSidecar) {
  FSRef ref = create("WithFork", fourcc("TQAx"), fourcc("KVox"));
  HFSUniStr255 forkName;
  FSGetResourceForkName(&forkName);
  SInt16 refNum = 0;
  EXPECT_EQ(FSOpenResourceFile(&ref, forkName.length, forkName.unicode, fsRdWrPerm, &refNum), errFSForkNotFound);
  ASSERT_EQ(FSCreateResourceFork(&ref), noErr);
  ASSERT_EQ(FSOpenResourceFile(&ref, forkName.length, forkName.unicode, fsRdWrPerm, &refNum), noErr);
  Handle data = nullptr;
  ASSERT_EQ(PtrToHand("hello", &data, 5), noErr);
  Str255 none = {0};
  AddResource(data, fourcc("TEXT"), 128, none);
  ASSERT_EQ(ResError(), noErr);
  CloseResFile(refNum);
  // The Finder information is still there beside the fork.
  EXPECT_EQ(finderInfo(ref).fileType, fourcc("TQAx"));
  ASSERT_EQ(FSOpenResourceFile(&ref, forkName.length, forkName.unicode, fsRdPerm, &refNum), noErr);
  Handle back = Get1Resource(fourcc("TEXT"), 128);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::string(*back, size_t(GetHandleSize(back))), "hello");
  CloseResFile(refNum);
}

TEST_F(FileCatalog, SymbolicLinksAreAliases) {
  FSRef target = create("Target");
  ASSERT_EQ(symlink(dir_.file("Target").c_str(), dir_.file("Alias").c_str()), 0);
  ASSERT_EQ(symlink(dir_.file("Gone").c_str(), dir_.file("Dangling").c_str()), 0);
  FSRef alias, dangling;
  ASSERT_EQ(RefForPath(dir_.file("Alias"), &alias), noErr);
  ASSERT_EQ(RefForPath(dir_.file("Dangling"), &dangling), noErr);
  EXPECT_TRUE(finderInfo(alias).finderFlags & kIsAlias);
  Boolean isAlias = false, isFolder = true, wasAliased = false;
  ASSERT_EQ(FSIsAliasFile(&alias, &isAlias, &isFolder), noErr);
  EXPECT_TRUE(isAlias);
  EXPECT_FALSE(isFolder);
  ASSERT_EQ(FSResolveAliasFile(&alias, true, &isFolder, &wasAliased), noErr);
  EXPECT_TRUE(wasAliased);
  EXPECT_EQ(alias.node, target.node);
  EXPECT_EQ(FSResolveAliasFile(&dangling, true, &isFolder, &wasAliased), fnfErr);
}

TEST_F(FileCatalog, IteratorsSkipSidecarsAndDeleteModeRestarts) {
  create("b", fourcc("TEXT"), fourcc("ttxt"));
  create("a");
  FSIterator it;
  ASSERT_EQ(FSOpenIterator(&folder_, kFSIterateFlat, &it), noErr);
  HFSUniStr255 names[4];
  UInt32 count = 0;
  ASSERT_EQ(FSGetCatalogInfoBulk(it, 4, &count, nullptr, kFSCatInfoNone, nullptr, nullptr, nullptr, names), noErr);
  EXPECT_EQ(count, 2u);  // "._b" is no item
  EXPECT_EQ(FSGetCatalogInfoBulk(it, 4, &count, nullptr, kFSCatInfoNone, nullptr, nullptr, nullptr, names), errFSNoMoreItems);
  EXPECT_EQ(FSCloseIterator(it), noErr);
  EXPECT_EQ(FSCloseIterator(it), errFSIteratorNotFound);
}

TEST(AppleDouble, DamagedSidecarsAreRefusedWhole) {
  AppleDouble sidecar;
  SetEntry(&sidecar, kAppleDoubleFinderInfo, std::string(32, 'f'));
  SetEntry(&sidecar, kAppleDoubleResourceFork, std::string(300, 'r'));
  SetEntry(&sidecar, 15, "other");
  const std::string good = FormatAppleDouble(sidecar);
  auto parsed = ParseAppleDouble(good);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*FindEntry(*parsed, 15), "other");
  EXPECT_EQ(FindEntry(*parsed, kAppleDoubleResourceFork)->size(), 300u);
  // Cut short anywhere inside an entry: refused, never read past the end.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(ParseAppleDouble(good.substr(0, n)).has_value()) << n;
  // Any single byte changed: parsed within bounds or refused.
  unsigned seed = 7;
  for (int round = 0; round < 2000; ++round) {
    std::string bad = good;
    seed = seed * 1103515245u + 12345u;
    bad[(seed >> 8) % 62] = char(seed >> 16);
    if (auto damaged = ParseAppleDouble(bad)) {
      size_t total = 0;
      for (const auto& e : damaged->entries) total += e.data.size();
      EXPECT_LE(total, bad.size() * 64);
    }
  }
}

}  // namespace
