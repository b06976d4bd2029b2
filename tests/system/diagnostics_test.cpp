// Tests of the developer dumps, data preferences and picture frames.
#include "system/debugdumps.h"
#include "system/smallroutines.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The dump routines are handed only a handle and a name, so the fixture makes the temporary tree
// the default folder, and each test reads the result back from the Kestravox Diagnostics folder
// inside it.
class Dumps : public ::testing::Test {
 protected:
  void SetUp() override {
    mainglobals.defaultvolume = kBootVolumeRefNum;
    mainglobals.defaultfolder = tree_.folderid();
  }
  void TearDown() override {
    mainglobals.defaultvolume = 0;
    mainglobals.defaultfolder = 0;
  }

  // Reads in binary so the return characters and NULs of a dump come back unchanged. An empty file
  // gives an empty string, because inserting an empty buffer marks bytes as failed and not in;
  // only a file that can't be opened gives "<missing>".
  std::string dumped(const std::string& name) {
    std::ifstream in(tree_.posix("Kestravox Diagnostics:" + name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : "<missing>";
  }

  HFSTree tree_;
};

TEST_F(Dumps, CArrayDeclarations) {
  // The explicit length of 3 keeps the NUL in the middle; without it the string would end after
  // 0x41.
  Handle h = texthandle(std::string("\x41\x00\xFF", 3));
  Str255 name;
  SetPascal(name, "Table");
  ASSERT_EQ(dumphandtofile(h, name), noErr);
  EXPECT_EQ(dumped("Table.txt"), "char\ttrantabl[] = {\r\t0x41, 0x00, 0xff\r};");
  // Seventeen bytes are one more than a row of the dump holds, so this reaches the row break. The
  // same handle is refilled.
  ASSERT_EQ(PtrToXHand(std::string(17, 'A').data(), h, 17), noErr);
  ASSERT_EQ(dumphandtofile(h, name), noErr);
  std::string line;
  for (int i = 0; i < 15; ++i) line += "0x41, ";
  // The name is already taken, so the second dump lands in "Table 2.txt". The loop builds 15
  // values with a trailing space, the 16th ends its row with a bare comma, and the 17th, being
  // last, has no comma.
  EXPECT_EQ(dumped("Table 2.txt"), "char\ttrantabl[] = {\r\t" + line + "0x41,\r\t0x41\r};");
  DisposeHandle(h);
}

TEST_F(Dumps, RawDumpsNeverReplaceAFile) {
  Handle h = texthandle("first");
  Str255 name;
  SetPascal(name, "Table");
  ASSERT_EQ(writehandtofile(h, name), noErr);
  ASSERT_TRUE(PtrToXHand("second", h, 6) == noErr);
  ASSERT_EQ(writehandtofile(h, name), noErr);
  EXPECT_EQ(dumped("Table.txt"), "first");
  EXPECT_EQ(dumped("Table 2.txt"), "second");
  FSRef ref;
  ASSERT_EQ(RefForPath(tree_.posix("Kestravox Diagnostics:Table.txt"), &ref), noErr);
  FSCatalogInfo info{};
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(info.finderInfo.fileType, fourcc("TEXT"));
  EXPECT_EQ(info.finderInfo.fileCreator, fourcc("CWIE"));

  // With ".txt" this name would come to 257 bytes, more than the 255 a Str255 can hold, so the
  // file is expected under the bare name.
  SetPascal(name, std::string(253, 'n'));
  ASSERT_EQ(writehandtofile(h, name), noErr);
  EXPECT_EQ(dumped(std::string(253, 'n')), "second");
  EXPECT_NE(writehandtofile(nullptr, name), noErr);
  DisposeHandle(h);
}

TEST(SmallRoutines, DataPreferencesAndOtherTypes) {
  const std::string domain = "org.kestravox.test.smallroutines";
  ASSERT_TRUE(PrefWrite(domain, "blob", PrefValue{PrefType::data, "", 0, false, std::string("\x01\x00\x02", 3)}));
  ASSERT_TRUE(PrefWrite(domain, "text", PrefValue{PrefType::string, "hello", 0, false, ""}));
  Handle h = CFPreferencesGetAppHandleValue("blob", domain);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(textof(h), std::string("\x01\x00\x02", 3));
  DisposeHandle(h);
  EXPECT_EQ(CFPreferencesGetAppHandleValue("text", domain), nullptr);
  EXPECT_TRUE(PrefRead(domain, "text").has_value());  // ignored, not deleted
  EXPECT_EQ(CFPreferencesGetAppHandleValue("none", domain), nullptr);
}

TEST(SmallRoutines, PictureFrames) {
  Handle picture = texthandle(std::string(12, '\0'));
  // A Rect is given as top, left, bottom, right, so here left is 100 and right is 50. The frame
  // has to come back just as it was set, without its edges being swapped into order.
  Rect frame{10, 100, 20, 50};
  QDSetPictureBounds(picture, &frame);
  Rect back;
  QDGetPictureBounds(picture, &back);
  EXPECT_EQ(back.left, 100);
  EXPECT_EQ(back.right, 50);
  // The frame starts after the two bytes of the size word and holds each edge as 16 bits, high
  // byte first: 10 is 00 0A, 100 is 00 64, 20 is 00 14 and 50 is 00 32.
  EXPECT_EQ(textof(picture).substr(2, 8), std::string("\x00\x0A\x00\x64\x00\x14\x00\x32", 8));
  DisposeHandle(picture);
  EXPECT_EQ(RunningInRosetta(), 0);
}

}  // namespace
