// Tests of pictures from files and resources, files made from URLs, and the probes.
#include "system/fileopeners.h"
#include "system/fileurls.h"
#include "platform/core/mediabackend.h"
#include "system/probes.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/items.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/memory.h"
#include "platform/core/typecodes.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "system/fileops.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A picture: u16 size, the frame (top, left, bottom, right), then opcodes.
std::string pictureBytes(SInt16 left, SInt16 right) {
  std::string p = {0, 14, 0, 0, char(left >> 8), char(left & 0xFF), 0, 20, char(right >> 8), char(right & 0xFF)};
  return p + std::string("\x00\x11\x02\xFF", 4);
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.makefolder("Given");
    tree_.makefolder("Pictures");
    mainglobals.picturesfolder.vref = kBootVolumeRefNum;
    mainglobals.picturesfolder.dirid = tree_.folderid("Pictures");
  }
  void TearDown() override { mainglobals.picturesfolder = {}; }

  void pictureFile(const std::string& where, const std::string& bytes, OSType type = fourcc("PICT")) {
    tree_.makefile(where, bytes);
    FSRef ref;
    ASSERT_EQ(RefForPath(tree_.posix(where), &ref), noErr);
    FSCatalogInfo info{};
    info.finderInfo = FileInfo{type, fourcc("ttxt"), 0, {0, 0}, 0};
    ASSERT_EQ(FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info), noErr);
  }

  SInt32 get(const std::string& name, Handle* picture, SInt16 resflag = 0, const std::string& resname = "",
             SInt16 resid = 0) {
    Str255 file, res;
    SetPascal(file, name);
    SetPascal(res, resname);
    return getpicture(picture, file, kBootVolumeRefNum, tree_.folderid("Given"), resflag, res, resid);
  }

  HFSTree tree_;
};

TEST_F(Pictures, FromFilesWithTheirFrameNormalised) {
  pictureFile("Pictures:Sky", std::string(512, '\0') + pictureBytes(100, 50));
  Handle picture = nullptr;
  ASSERT_EQ(get("Sky", &picture), 0);  // not in the given folder: found among the user's pictures
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(GetHandleSize(picture), 14);
  EXPECT_EQ(textof(picture).substr(4, 2), std::string("\x00\x32", 2));  // left became right, 50
  DisposeHandle(picture);

  pictureFile("Given:Empty", std::string(512, '\0'));
  EXPECT_EQ(get("Empty", &picture), 123);
  pictureFile("Given:Text", std::string(600, 'x'), fourcc("TEXT"));
  EXPECT_EQ(get("Text", &picture), 123);
  EXPECT_EQ(picture, nullptr);
  EXPECT_EQ(get("Nowhere", &picture), 123);
}

TEST_F(Pictures, FromResources) {
  tree_.makefile("Given:Art");
  FSRef ref;
  ASSERT_EQ(RefForPath(tree_.posix("Given:Art"), &ref), noErr);
  ASSERT_EQ(FSCreateResourceFork(&ref), noErr);
  HFSUniStr255 forkName;
  FSGetResourceForkName(&forkName);
  SInt16 refNum = 0;
  ASSERT_EQ(FSOpenResourceFile(&ref, forkName.length, forkName.unicode, fsRdWrPerm, &refNum), noErr);
  Handle data = texthandle(pictureBytes(0, 30));
  Str255 name;
  SetPascal(name, "Logo");
  AddResource(data, fourcc("PICT"), 128, name);
  CloseResFile(refNum);

  short current = CurResFile();
  Handle picture = nullptr;
  ASSERT_EQ(get("Art", &picture, 1, "Logo"), 0);
  EXPECT_EQ(GetHandleSize(picture), 14);
  DisposeHandle(picture);
  ASSERT_EQ(get("Art", &picture, 1, "", 128), 0);
  DisposeHandle(picture);
  EXPECT_EQ(get("Art", &picture, 1, "", 999), 130);
  EXPECT_EQ(get("Nothing", &picture, 1, "", 128), 130);
  EXPECT_EQ(CurResFile(), current);
}

TEST(FileURLs, FilesFromURLs) {
  HFSTree tree;
  CFURLRef missing = CFURLCreateWithFileSystemPath(tree.posix("nowhere/file"), kCFURLPOSIXPathStyle, false);
  FSRef ref;
  EXPECT_EQ(FURLCreateFileWithCFURL(missing, 0, nullptr, &ref), fnfErr);
  CFURLRelease(missing);
  EXPECT_EQ(FURLCreateFileWithCFURL(nullptr, 0, nullptr, &ref), paramErr);

  CFURLRef snowman = CFURLCreateWithFileSystemPath(tree.posix("\xE2\x98\x83.txt"), kCFURLPOSIXPathStyle, false);
  FSCatalogInfo info{};
  info.finderInfo = FileInfo{fourcc("TEXT"), fourcc("KVox"), 0x800, {0, 0}, 0};
  ASSERT_EQ(FURLCreateFileWithCFURL(snowman, kFSCatInfoFinderInfo, &info, &ref), noErr);
  EXPECT_EQ(access(tree.posix("\xE2\x98\x83.txt").c_str(), F_OK), 0);
  FSCatalogInfo back{};
  ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &back, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(back.finderInfo.fileCreator, fourcc("KVox"));
  EXPECT_EQ(FURLCreateFileWithCFURL(snowman, 0, nullptr, &ref), dupFNErr);
  CFURLRelease(snowman);
}

// The file forms this platform carries as paths become file URLs and back; texts become URLs.
TEST(FileURLs, FileFormsAndTextsCoerceToAndFromFileURLs) {
  const std::string path = "/tmp/a b/Caf\xC3\xA9.kv45", url = "file:///tmp/a%20b/Caf%C3%A9.kv45";
  struct {
    DescType type;
    std::string bytes;
    OSErr err;
  } cases[] = {
      {typeFSRef, path, noErr},
      {typeFSS, path, noErr},
      {typeAlias, path, noErr},
      {typeFileURL, url, noErr},
      {typeChar, "/tmp/a b/Caf\x8E.kv45", noErr},  // Mac Roman
      {typeUTF8Text, url, noErr},
      {typeFSRef, "a b", paramErr},
      {fourcc("long"), "1234", errAECoercionFail},
  };
  for (const auto& c : cases) {
    AEDesc from{typeNull, nullptr}, to{typeNull, nullptr};
    ASSERT_EQ(AECreateDesc(c.type, c.bytes.data(), Size(c.bytes.size()), &from), noErr);
    EXPECT_EQ(FURLCoerceDescToFURL(&from, typeFileURL, 0, &to), c.err) << c.bytes;
    if (c.err == noErr) {
      EXPECT_EQ(to.descriptorType, typeFileURL);
      std::string made(size_t(AEGetDescDataSize(&to)), '\0');
      AEGetDescData(&to, made.data(), Size(made.size()));
      EXPECT_EQ(made, url) << c.bytes;
      std::string back;
      const bool file = c.type != typeChar && c.type != typeUTF8Text;
      EXPECT_EQ(filedescriptorposixpath(from, &back), file) << c.bytes;
      if (file) EXPECT_EQ(back, path);
    }
    AEDisposeDesc(&from);
    AEDisposeDesc(&to);
  }
  for (const DescType type : {typeFSRef, typeFSS, typeAlias, typeUTF8Text}) {
    AEDesc to{typeNull, nullptr};
    ASSERT_EQ(FURLCoerceFURLPtrToDesc(type, url.data(), Size(url.size()), 0, &to), noErr);
    std::string made(size_t(AEGetDescDataSize(&to)), '\0');
    AEGetDescData(&to, made.data(), Size(made.size()));
    EXPECT_EQ(made, type == typeUTF8Text ? url : path);
    AEDisposeDesc(&to);
  }
  AEDesc to{typeNull, nullptr};
  EXPECT_EQ(FURLCoerceFURLPtrToDesc(fourcc("long"), url.data(), Size(url.size()), 0, &to), errAECoercionFail);
  EXPECT_EQ(FURLCoerceFURLPtrToDesc(typeFSRef, "http://x", 8, 0, &to), coreFoundationUnknownErr);
}

TEST(Probes, VersionsAndCentres) {
  Str255 text;
  getverstring(fourcc("sysv"), 0, text);
  EXPECT_EQ(PascalView(text), "10.68");
  getsystemverstring(text);
  EXPECT_EQ(PascalView(text), "10.6.8");
  getverstring(fourcc("none"), 0, text);
  EXPECT_EQ(PascalView(text), "0.00");
  Rect r{10, 20, 31, 61};
  Point p;
  rectoloc(&r, &p);
  EXPECT_EQ(p.v, 20);
  EXPECT_EQ(p.h, 40);
  EXPECT_EQ(hasquicktime(), MediaBackendPresent() ? 1 : 0);
  EXPECT_EQ(hasqtvr(), 0);
}

}  // namespace
