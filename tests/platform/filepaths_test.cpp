// Tests of volumes, the HFS <-> POSIX path mapping and node ids.
#include "platform/core/files/catalog.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nametext.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/volumes.h"
#include "platform/core/preferences.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Mapping {
  const char* hfs;
  const char* posix;
};

TEST(FilePaths, HFSAndPosixMapBothWays) {
  SetMountPointsForTesting(std::vector<MountPoint>{});
  constexpr Mapping cases[] = {
      {"Disk:Users:me:notes.txt", "/Users/me/notes.txt"},
      {"Disk:", "/"},
      {"Disk:a/b", "/a:b"},            // ':' in a POSIX name is '/' in HFS
      {"Backup:x:y", "/Volumes/Backup/x/y"},  // a volume nobody mounted
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HFSPathToPosix(c.hfs).value_or("?"), c.posix) << c.hfs;
    EXPECT_EQ(PosixPathToHFS(c.posix).value_or("?"), c.hfs) << c.posix;
  }
  EXPECT_EQ(HFSPathToPosix("disk:Users").value_or("?"), "/Users");  // volume names ignore case
  EXPECT_EQ(PosixPathToHFS("/Volumes/Disk/Users/me").value_or("?"), "Disk:Users:me");
  EXPECT_EQ(HFSPathToPosix("Disk:a::b").value_or("?"), "/b");
  EXPECT_EQ(HFSPathToPosix("::a").value_or("?"), "../a");
  EXPECT_EQ(HFSPathToPosix(":a:b:").value_or("?"), "a/b");
  EXPECT_FALSE(HFSPathToPosix("").has_value());
  EXPECT_FALSE(PosixPathToHFS("relative/path").has_value());
}

// UTF-16 catalog names and UTF-8 POSIX names: ':' and '/' swap, each malformed UTF-8 byte becomes
// U+FFFD, a lone surrogate '?', and a byte order mark is kept as the character it is.
TEST(FilePaths, UnicodeNamesAndPosixNamesConvert) {
  const std::pair<std::u16string, std::string> toPosix[] = {
      {u"caf\u00E9/x", "caf\xC3\xA9:x"},   {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\xD800x\xDC00", "?x?"},           {u"\xD800\xD800\xDC00", "?\xF0\x90\x80\x80"},
      {u"\uFEFFa", "\xEF\xBB\xBF" "a"},  {u"\uFFFEa", "\xEF\xBF\xBE" "a"},
  };
  for (const auto& [unicode, posix] : toPosix) {
    const std::vector<UniChar> units(unicode.begin(), unicode.end());
    EXPECT_EQ(PosixNameFromUnicode(units.data(), UniCharCount(units.size())), posix) << posix;
  }
  const std::pair<std::string, std::u16string> toUnicode[] = {
      {"caf\xC3\xA9:x", u"caf\u00E9/x"},     {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xE2\x82" "a", u"\uFFFD\uFFFDa"},    {"\xC0\x80\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, {"\xEF\xBB\xBF" "a", u"\uFEFFa"},
  };
  for (const auto& [posix, unicode] : toUnicode) {
    HFSUniStr255 name{};
    ASSERT_TRUE(UnicodeNameFromPosix(posix, &name)) << posix;
    EXPECT_EQ(std::u16string(name.unicode, name.unicode + name.length), unicode) << posix;
  }
  HFSUniStr255 name{};
  EXPECT_TRUE(UnicodeNameFromPosix(std::string(255, 'a'), &name));
  EXPECT_EQ(name.length, 255);
  EXPECT_FALSE(UnicodeNameFromPosix(std::string(254, 'a') + "\xF0\x9F\x98\x80", &name));  // 256 units
}

TEST(FilePaths, BootVolumeNameComesFromThePreference) {
  ASSERT_TRUE(PrefWrite(EnginePreferenceDomain(), "BootVolumeName", PrefValue{PrefType::string, "Macintosh HD", 0, false, ""}));
  RescanVolumes();
  EXPECT_EQ(PosixPathToHFS("/tmp").value_or("?"), "Macintosh HD:tmp");
  // A value of another type is no name.
  ASSERT_TRUE(PrefWrite(EnginePreferenceDomain(), "BootVolumeName", PrefValue{PrefType::number, "", 3, false, ""}));
  RescanVolumes();
  EXPECT_EQ(PosixPathToHFS("/tmp").value_or("?"), "Disk:tmp");
  PrefRemove(EnginePreferenceDomain(), "BootVolumeName");
  RescanVolumes();
}

TEST(FilePaths, OtherVolumesMapToTheirMountPoints) {
  TempDir dir;
  std::string root = dir.file("USB Stick");
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  SetMountPointsForTesting(std::vector<MountPoint>{{root, false}});
  auto volume = FindVolumeByName("USB Stick");
  ASSERT_TRUE(volume.has_value());
  EXPECT_LT(volume->vRefNum, -1);
  EXPECT_EQ(HFSPathToPosix("USB Stick:photos:a.jpg").value_or("?"), root + "/photos/a.jpg");
  EXPECT_EQ(PosixPathToHFS(root + "/photos").value_or("?"), "USB Stick:photos");
  EXPECT_EQ(CanonicalPosixPath("/Volumes/USB Stick/x"), root + "/x");
  // The number stays with the mount for the run.
  SInt16 number = volume->vRefNum;
  SetMountPointsForTesting(std::vector<MountPoint>{});
  SetMountPointsForTesting(std::vector<MountPoint>{{root, false}});
  EXPECT_EQ(FindVolumeByName("USB Stick")->vRefNum, number);
  SetMountPointsForTesting(std::vector<MountPoint>{});
}

TEST(FilePaths, UserMountsComeFromTheMountTable) {
  const std::string table =
      "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
      "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
      "40 28 8:17 / /media/ann/USB\\040Stick rw,nosuid - vfat /dev/sdb1 rw\n"
      "41 28 8:33 / /mnt/cd ro,relatime - iso9660 /dev/sr0 ro\n"
      "42 28 8:34 / /mnt/data\tro - ext4 /dev/sdc1 rw\n"
      "43 28 8:49 / /mnt\n"
      "44 28 8:50 / /run/media/bob/Backup rw - ext4 /dev/sdd1 rw";
  const std::vector<MountPoint> mounts = UserMountsInMountInfo(table);
  ASSERT_EQ(mounts.size(), 4u);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"/media/ann/USB Stick", false}, {"/mnt/cd", true}, {"/mnt/data", true}, {"/run/media/bob/Backup", false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(mounts[i].root, expected[i].first);
    EXPECT_EQ(mounts[i].readOnly, expected[i].second) << mounts[i].root;
  }
  EXPECT_TRUE(UserMountsInMountInfo("").empty());
}

TEST(FilePaths, FolderIdsAreStableAndTheRootIsTwo) {
  SetMountPointsForTesting(std::vector<MountPoint>{});
  EXPECT_EQ(NodeIdForPath(kBootVolumeRefNum, "/"), std::optional<UInt32>(fsRtDirID));
  TempDir dir;
  std::string a = dir.file("a"), b = dir.file("b");
  ASSERT_EQ(mkdir(a.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(b.c_str(), 0755), 0);
  auto idA = NodeIdForPath(kBootVolumeRefNum, a);
  ASSERT_TRUE(idA.has_value());
  EXPECT_GE(*idA, 16u);
  EXPECT_EQ(NodeIdForPath(kBootVolumeRefNum, a), idA);
  EXPECT_NE(NodeIdForPath(kBootVolumeRefNum, b), idA);
  EXPECT_EQ(PathOfNode(kBootVolumeRefNum, *idA), std::optional<std::string>(a));
  EXPECT_FALSE(NodeIdForPath(kBootVolumeRefNum, dir.file("missing")).has_value());
  // Renamed through the file calls, the folder keeps its id.
  FSRef ref{kBootVolumeRefNum, 0, *idA};
  const UniChar renamed[] = {'c'};
  ASSERT_EQ(FSRenameUnicode(&ref, 1, renamed, 0, nullptr), noErr);
  EXPECT_EQ(PathOfNode(kBootVolumeRefNum, *idA), std::optional<std::string>(dir.file("c")));
  // Removed behind our back, the id names nothing rather than something else.
  ASSERT_EQ(rmdir(dir.file("c").c_str()), 0);
  EXPECT_FALSE(PathOfNode(kBootVolumeRefNum, *idA).has_value());
}

// POSIX names and their Mac Roman forms, both ways: what Mac Roman has is itself, the rest escaped
// per byte, and a '%' only where it would otherwise read as an escape.
TEST(FilePaths, NamesOutsideMacRomanHaveOneReversibleForm) {
  constexpr Mapping cases[] = {
      // {Mac Roman, POSIX}
      {"plain.kv45", "plain.kv45"},
      {"\x8E" "t\x8E", "\xC3\xA9t\xC3\xA9"},                       // é
      {"\x9F" "ber", "\xC3\xBC" "ber"},                               // ü
      {"%E6%97%A5%E6%9C%AC.kv45", "\xE6\x97\xA5\xE6\x9C\xAC.kv45"},  // 日本
      {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},                         // an emoji
      {"e%CC%81", "e\xCC\x81"},                                      // a combining accent stays apart
      {"%FF%C3x", "\xFF\xC3x"},                                      // bytes that are no UTF-8
      {"100%.txt", "100%.txt"},                                      // no escape follows: '%' itself
      {"a%20b%41", "a%20b%41"},                                      // ASCII is never escaped
      {"%e6", "%e6"},                                                // lower-case digits are no escape
      {"%25C3%25A9", "%C3%A9"},                                      // such text on disk keeps its '%'
      {"%2525", "%25"},
      {"%%E6%97%A5", "%\xE6\x97\xA5"},
      {"Disk:%E6%97%A5:a/b", "Disk:\xE6\x97\xA5:a/b"},               // separators pass unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MacRomanFileText(c.posix), c.hfs) << c.posix;
    EXPECT_EQ(PosixFileText(c.hfs), c.posix) << c.hfs;
  }
  EXPECT_EQ(MacRomanFileName(u"\u65E5\u00E9"), "%E6%97%A5\x8E");
  EXPECT_EQ(UnicodeFileName("%E6%97%A5\x8E"), u"\u65E5\u00E9");
}

// A disk mounted under such a name is a volume of its Mac Roman form, and paths map through it.
TEST(FilePaths, VolumesWithNamesOutsideMacRoman) {
  TempDir dir;
  const std::string root = dir.file("\xE6\x97\xA5\xE6\x9C\xAC");
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  SetMountPointsForTesting(std::vector<MountPoint>{{root, false}});
  ASSERT_TRUE(FindVolumeByName("%E6%97%A5%E6%9C%AC").has_value());
  EXPECT_EQ(HFSPathToPosix("\xE6\x97\xA5\xE6\x9C\xAC:a").value_or("?"), root + "/a");
  EXPECT_EQ(PosixPathToHFS(root + "/a").value_or("?"), "\xE6\x97\xA5\xE6\x9C\xAC:a");
  SetMountPointsForTesting(std::vector<MountPoint>{});
}

// Files and folders with such names are listed under their Mac Roman forms, and those forms,
// alone or in HFS paths, find the same items again.
TEST(FilePaths, ItemsWithNamesOutsideMacRomanAreFoundByTheirForms) {
  SetMountPointsForTesting(std::vector<MountPoint>{});
  TempDir dir;
  FSRef top{};
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.path().c_str()), &top, nullptr), noErr);
  for (const char* name : {"\xC3\xA9", "\xC3\xBC", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x98\x80"}) {
    const std::string folder = dir.file(name);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    std::ofstream(folder + "/" + name) << "x";
    const std::string macRoman = MacRomanFileText(name);
    // Listed by index under its Mac Roman form.
    Str255 listed{};
    CInfoPBRec pb{};
    pb.ioNamePtr = listed;
    pb.ioVRefNum = top.volume;
    pb.ioDirID = SInt32(top.node);
    pb.ioFDirIndex = 1;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr) << name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(listed + 1), listed[0]), macRoman);
    // Found by that name in its folder, and the file inside by a full HFS path.
    Str255 pascal{};
    pascal[0] = UInt8(macRoman.size());
    std::memcpy(pascal + 1, macRoman.data(), macRoman.size());
    FSSpec fileinfo{};
    ASSERT_EQ(FSMakeFSSpec(top.volume, SInt32(top.node), pascal, &fileinfo), noErr) << name;
    const std::string hfs = PosixPathToHFS(dir.path()).value() + ":" + macRoman + ":" + macRoman;
    ASSERT_LT(hfs.size(), 256u);
    pascal[0] = UInt8(hfs.size());
    std::memcpy(pascal + 1, hfs.data(), hfs.size());
    ASSERT_EQ(FSMakeFSSpec(0, 0, pascal, &fileinfo), noErr) << hfs;
    FSRef file{};
    ASSERT_EQ(FSpMakeFSRef(&fileinfo, &file), noErr);
    UInt8 back[1024];
    ASSERT_EQ(FSRefMakePath(&file, back, sizeof back), noErr);
    EXPECT_EQ(reinterpret_cast<char*>(back), folder + "/" + name);
    ASSERT_EQ(std::remove((folder + "/" + name).c_str()), 0);
    ASSERT_EQ(rmdir(folder.c_str()), 0);
  }
}

}  // namespace
