// Icons of buttons: families by id or iconData, their place in the button, black-and-white and
// colour icon resources, and damaged icon data refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/icons.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/iconplacement.h"
#include "render/renderers/iconresources.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "values/namekeys.h"
#include "tests/render/renderers/rendererdoubles.h"
#include "tests/render/renderers/rendererfixture.h"
#include "tests/support/tempdir.h"

namespace {

// Icon families and 'cicn' data store their numbers big-endian, so the test data is built byte by
// byte and does not depend on the host's order.
std::string be32(UInt32 v) {
  std::string s(4, '\0');
  putbe32(s.data(), v);
  return s;
}
std::string be16(UInt16 v) {
  std::string s(2, '\0');
  putbe16(s.data(), v);
  return s;
}

// The length field counts its own 8-byte header: 256 bytes of data give 264 for the member and 272
// for the family around it. The type is taken as exactly four characters.
std::string member(const char* type, const std::string& data) { return std::string(type, 4) + be32(UInt32(data.size() + 8)) + data; }
std::string family(const std::string& members) { return "icns" + be32(UInt32(members.size() + 8)) + members; }
// A black 32 by 32 classic icon, opaque everywhere.
std::string blackfamily() { return family(member("ICN#", std::string(256, '\xFF'))); }

class Icons : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
  }
  void TearDown() override {
    disposespotdata(button);
    // Project resources must not outlast their test: ids such as 128 and 500 are used again, and
    // one test expects 128 to be missing.
    resetrendererdoubles();
    RendererTest::TearDown();
  }
  spot button = makespot(stylerectbutton, classbutton, Rect{10, 10, 50, 50});
};

TEST_F(Icons, AFamilyIconFitsTheButtonLessEightCentred) {
  const std::string bytes = blackfamily();
  IconRef icon = GetIconRefFromIconFamilyPtr(bytes.data(), Size(bytes.size()));
  ASSERT_TRUE(IsValidIconRef(icon));
  struct Case {
    // Four pixels are kept free on each side. A 40 pixel button leaves 32 (14 to 46), a 20 pixel
    // one 12 (14 to 26), and a height of 4 leaves less than nothing, which must give the empty
    // rectangle.
    Rect button, icon;
  } const cases[] = {{{10, 10, 50, 50}, {14, 14, 46, 46}},
                     {{10, 10, 30, 30}, {14, 14, 26, 26}},
                     {{10, 10, 14, 60}, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    button.rect = c.button;
    Rect r;
    calcicnsrect(&button, nullptr, &r, nullptr, icon);
    EXPECT_EQ(r.top, c.icon.top);
    EXPECT_EQ(r.left, c.icon.left);
    EXPECT_EQ(r.bottom, c.icon.bottom);
    EXPECT_EQ(r.right, c.icon.right);
  }
  // With a name of 12 + 4 pixels: side min(32, 92, 100 - 32); the room left over in thirds.
  button.rect = Rect{0, 0, 100, 100};
  const FontInfo font{12, 4, 10, 0};
  Rect r;
  SInt16 gap = -1;
  calcicnsrect(&button, &font, &r, &gap, icon);
  // The name is 16 high and the icon 32, so 52 pixels remain and a third is 17 in whole numbers.
  // The icon's top is then 21, and across it is centred: (100 - 32) / 2 = 34.
  EXPECT_EQ(gap, (100 - (16 + 32)) / 3);
  EXPECT_EQ(r.top, gap + 4);
  EXPECT_EQ(r.left, 34);
  EXPECT_EQ(iconfamilysize(nullptr), 32);
  ReleaseIconRef(icon);
  // The variable still holds the old pointer, so the answer cannot rest on a test for null.
  EXPECT_FALSE(IsValidIconRef(icon));
}

TEST_F(Icons, AButtonShowsTheFamilyOfItsIconIdAndMarksIt) {
  addprojectresource(fourcc("icns"), 128, blackfamily());
  // word78 carries the icon id. The same field leads to a 'cicn' or an 'ICON' in the tests below,
  // depending on which resource exists.
  button.word78 = 128;
  LowDrawRectBtn(&button, 3, 32);
  EXPECT_EQ(at(14, 14), kblack);
  EXPECT_EQ(at(45, 45), kblack);
  EXPECT_TRUE(white(13, 30));
  EXPECT_TRUE(white(46, 30));
  EXPECT_EQ(inkinside(Rect{14, 14, 46, 46}), 32 * 32);
  // Bit 8 records that a family was drawn. The black-and-white icon below must leave it clear.
  EXPECT_NE(button.display[4] & 8, 0);
}

TEST_F(Icons, ASuiteTakesEachMemberFromTheProjectElseTheOpenResourceFiles) {
  addprojectresource(fourcc("ICN#"), 400, std::string(256, '\xFF'));
  // An 'icl8' holds 32 by 32 pixels of one byte, 1024 in all, so this one is a byte short.
  addprojectresource(fourcc("icl8"), 400, std::string(1023, '\0'));  // too short: left out
  TempDir dir;
  FSCreateResFile(dir.file("icons"));
  const short file = FSOpenResFile(dir.file("icons"), fsRdWrPerm);
  ASSERT_GT(file, 0);
  const short saved = CurResFile();
  // AddResource adds to the current resource file, so the file is made current first. The earlier
  // one is put back at the end.
  UseResFile(file);
  // Both are all zero while the project's 'ICN#' is all 0xFF, so the first byte of the member
  // tells which source it came from.
  Handle small = NewHandleClear(64), large = NewHandleClear(256);
  AddResource(small, fourcc("ics#"), 400, nullptr);
  AddResource(large, fourcc("ICN#"), 400, nullptr);  // the project's comes first

  IconSuiteRef suite = nullptr;
  ASSERT_EQ(geticonsuite(400, &suite), 1);  // a first round leaves the project's cached blocks behind
  DisposeIconSuite(suite, true);
  // Counted after the first round, so the count before and after the second differs only if the
  // suite leaves one of its copies behind.
  const long handles = LiveHandleCount();
  ASSERT_EQ(geticonsuite(400, &suite), 1);
  Handle member = nullptr;
  GetIconFromSuite(&member, suite, fourcc("ICN#"));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(UInt8((*member)[0]), 0xFF);
  GetIconFromSuite(&member, suite, fourcc("ics#"));
  ASSERT_NE(member, nullptr);
  EXPECT_NE(member, small);  // a copy: the resource stays its file's
  GetIconFromSuite(&member, suite, fourcc("icl8"));
  EXPECT_EQ(member, nullptr);
  DisposeIconSuite(suite, true);
  EXPECT_EQ(LiveHandleCount(), handles);

  // suite still holds the disposed reference from above, so the null found next must have been
  // written by the failing call.
  EXPECT_EQ(geticonsuite(401, &suite), 0);
  EXPECT_EQ(suite, nullptr);
  // Closing the file also releases its resources, which is why small and large are not disposed
  // here.
  CloseResFile(file);
  UseResFile(saved);
}

TEST_F(Icons, IconDataStandsInForAMissingIconId) {
  const std::string bytes = blackfamily();
  // One property record and no word78 set by the test: the family can only come from the property.
  button.userprops = NewHandleClear(sizeof(uprop));
  uprop& p = recordsof<uprop>(button.userprops)[0];
  // A Pascal string: the length byte 8, then eight letters. getkey takes it with the length, while
  // the name handle holds the letters alone.
  const UInt8 name[] = "\x08iconData";
  getkey(name, &p.key);
  p.name = NewHandle(8);  // the name's text, without its length
  std::memcpy(*p.name, name + 1, 8);
  p.value = NewHandle(Size(bytes.size()));
  std::memcpy(*p.value, bytes.data(), bytes.size());
  LowDrawRectBtn(&button, 3, 32);
  EXPECT_EQ(inkinside(Rect{14, 14, 46, 46}), 32 * 32);
  DisposeHandle(p.name);
  DisposeHandle(p.value);
}

TEST_F(Icons, ABlackAndWhiteIconIsDrawnAtTheCentre) {
  std::string icon(128, '\0');
  // A row is 4 bytes and 0x80 is its leftmost pixel, so the icon is a single column at h 14 from v
  // 14 to 45.
  for (int row = 0; row < 32; ++row) icon[size_t(row * 4)] = char(0x80);  // the left column
  addprojectresource(fourcc("ICON"), 300, icon);
  button.word78 = 300;
  LowDrawRectBtn(&button, 3, 32);
  EXPECT_EQ(at(14, 14), kblack);
  EXPECT_EQ(at(14, 45), kblack);
  EXPECT_TRUE(white(15, 20));
  EXPECT_EQ(inkoutside(Rect{14, 14, 46, 15}), 0);
  EXPECT_EQ(button.display[4] & 8, 0);
}

TEST_F(Icons, AMissingIconIsAllZero) {
  UInt8 bits[128];
  // The buffer starts as 0x55 so that the zeros must come from geticon itself.
  std::memset(bits, 0x55, sizeof bits);
  EXPECT_EQ(geticon(999, bits), 0);
  for (UInt8 b : bits) ASSERT_EQ(b, 0);
  IconRef icon = nullptr;
  EXPECT_EQ(geticns(128, &icon), 0);
  EXPECT_EQ(icon, nullptr);
}

TEST_F(Icons, DamagedFamiliesAreRefused) {
  const std::string good = blackfamily();
  // substr(8) keeps the intact member and swaps only the family header, so in the fourth case just
  // the stated length is wrong: 400 against 272 bytes present.
  const std::string cases[] = {
      "",
      "icns",
      "icns" + be32(4),                                          // shorter than its header
      "icns" + be32(400) + good.substr(8),                       // longer than the data
      family(std::string("ICN#", 4) + be32(9000) + std::string(256, '\xFF')),  // member overruns
      family(std::string("ICN#", 4) + be32(3)),                  // member shorter than its header
      "ICNS" + good.substr(4),
  };
  for (const std::string& c : cases) EXPECT_EQ(GetIconRefFromIconFamilyPtr(c.data(), Size(c.size())), nullptr) << c.size();
  // A member of the wrong size is kept but never drawn.
  const std::string odd = family(member("ICN#", std::string(100, '\xFF')));
  IconRef icon = GetIconRefFromIconFamilyPtr(odd.data(), Size(odd.size()));
  const Rect r{0, 0, 32, 32};
  // All lengths agree here, so the family is accepted; the 100 bytes instead of 256 show up only
  // when it is plotted.
  EXPECT_NE(PlotIconRef(&r, kAlignAbsoluteCenter, 0, icon), noErr);
  EXPECT_EQ(inkoutside(Rect{0, 0, 0, 0}), 0);
  ReleaseIconRef(icon);
}

TEST_F(Icons, TheHitTestSeesOnlyOpaquePixels) {
  // Left half opaque: icon rows of 4 bytes, mask FF FF 00 00.
  std::string mask;
  // The length 4 is needed: without it the string would end at the first zero byte.
  for (int row = 0; row < 32; ++row) mask += std::string("\xFF\xFF\0\0", 4);
  // The first 128 bytes are the picture, black all over, the next 128 the mask. Only the mask can
  // make the two points below differ.
  const std::string bytes = family(member("ICN#", std::string(128, '\xFF') + mask));
  IconRef icon = GetIconRefFromIconFamilyPtr(bytes.data(), Size(bytes.size()));
  // Point is v, h. The icon starts at h 14 and its opaque half ends before h 30, so h 20 hits and
  // h 40 misses.
  EXPECT_EQ(testicnsbtn(icon, &button, Point{30, 20}), 1);
  EXPECT_EQ(testicnsbtn(icon, &button, Point{30, 40}), 0);
  EXPECT_EQ(testicnsbtn(nullptr, &button, Point{30, 20}), 0);
  ReleaseIconRef(icon);
}

// A 'cicn' of a 16 by 16 one-bit pixel map: header, mask and bitmap bits, a two-colour table and
// the pixel rows; black everywhere, opaque everywhere.
std::string colouricon() {
  // The header is a 50-byte pixel map, two 14-byte bitmaps and a 4-byte handle. The offsets below
  // are row bytes, bottom and right in each of the three; tops and lefts stay 0. The high bit in
  // the first row bytes marks a pixel map.
  std::string p(82, '\0');
  putbe16(&p[4], 0x8000 | 2);
  putbe16(&p[10], 16);
  putbe16(&p[12], 16);
  putbe16(&p[32], 1);  // pixel size
  putbe16(&p[54], 2);  // mask row bytes
  putbe16(&p[60], 16);
  putbe16(&p[62], 16);
  putbe16(&p[68], 2);  // bitmap row bytes
  putbe16(&p[74], 16);
  putbe16(&p[76], 16);
  // Mask and bitmap are 16 rows of 2 bytes each.
  p += std::string(32, '\xFF') + std::string(32, '\xFF');
  // The table stores its count less one, so 1 stands for two entries. Each is a value and three
  // colour words, 8 bytes.
  p += be32(0) + be16(0) + be16(1);  // table: two entries
  p += be16(0) + be16(0xFFFF) + be16(0xFFFF) + be16(0xFFFF);
  p += be16(1) + be16(0) + be16(0) + be16(0);
  p += std::string(32, '\xFF');
  return p;
}

TEST_F(Icons, ColourIconsAreBuiltOnlyFromWholeData) {
  Handle data = NewHandle(0);
  auto make = [&](const std::string& bytes) {
    SetHandleSize(data, Size(bytes.size()));
    std::memcpy(*data, bytes.data(), bytes.size());
    // A pointer that is neither null nor valid: a refusal passes the check below only if
    // handtocicon clears it.
    CIconHandle icon = reinterpret_cast<CIconHandle>(1);
    const SInt16 made = handtocicon(data, &icon);
    EXPECT_EQ(made == 0, icon == nullptr);
    DisposeCIcon(icon);
    return made;
  };
  const std::string good = colouricon();
  EXPECT_EQ(make(good), 1);
  // Extra bytes at the end are accepted up to a total of 14000; one more and the data is refused.
  EXPECT_EQ(make(good + std::string(14001 - good.size(), '\0')), 0);
  EXPECT_EQ(make(good + std::string(14000 - good.size(), '\0')), 1);
  EXPECT_EQ(make(good.substr(0, good.size() - 1)), 0);  // pixel rows cut short
  std::string norows = good;
  // Zero mask row bytes cannot hold a row 16 pixels wide.
  putbe16(&norows[54], 0);
  EXPECT_EQ(make(norows), 0);
  std::string hugetable = good;
  // The count sits 6 bytes into the table, after seed and flags. 0x7FFF claims 32768 entries, or
  // 262144 bytes, far past the end of the data.
  putbe16(&hugetable[82 + 64 + 6], 0x7FFF);
  EXPECT_EQ(make(hugetable), 0);
  std::string tall = good;
  // A mask of 32767 rows of 2 bytes would reach far beyond the data.
  putbe16(&tall[60], 0x7FFF);
  EXPECT_EQ(make(tall), 0);
  DisposeHandle(data);
}

TEST_F(Icons, AColourIconKeepsItsOwnSizeAroundTheCentre) {
  addprojectresource(fourcc("cicn"), 500, colouricon());
  button.word78 = 500;
  LowDrawRectBtn(&button, 3, 32);
  // Centre (30, 30): a 16 by 16 icon at (22, 22, 38, 38).
  EXPECT_EQ(inkinside(Rect{22, 22, 38, 38}), 16 * 16);
  EXPECT_EQ(inkoutside(Rect{22, 22, 38, 38}), 0);
}

TEST_F(Icons, AFamilyIconRecordedIntoAPictureIsComposedOverTheFill) {
  addprojectresource(fourcc("icns"), 128, blackfamily());
  button.word78 = 128;
  button.display[1] = 1;  // filled
  button.display[5] = 35;  // in red
  const Rect frame{0, 0, 150, 200};
  PicHandle picture = OpenPicture(&frame);
  LowDrawRectBtn(&button, 3, 32);
  ClosePicture();
  // The buttons were drawn while the picture was open. The new world holds only what the picture
  // plays back.
  makeworld(32);
  DrawPicture(picture, &frame);
  KillPicture(picture);
  EXPECT_EQ(at(14, 14), kblack);  // the icon
  EXPECT_EQ(at(45, 45), kblack);
  // Between the button's edge at h 10 and the icon's at h 14 only the fill shows.
  EXPECT_EQ(at(12, 30), 0xFF0000u);  // the fill around it
  EXPECT_TRUE(white(5, 5));
}

TEST_F(Icons, AColourIconRecordedIntoAPictureKeepsItsPixels) {
  addprojectresource(fourcc("cicn"), 500, colouricon());
  button.word78 = 500;
  const Rect frame{0, 0, 150, 200};
  PicHandle picture = OpenPicture(&frame);
  LowDrawRectBtn(&button, 3, 32);
  ClosePicture();
  makeworld(32);
  DrawPicture(picture, &frame);
  KillPicture(picture);
  // The icon is black throughout, so all 256 pixels count as ink; a lost row or column would lower
  // the number.
  EXPECT_EQ(inkinside(Rect{22, 22, 38, 38}), 16 * 16);
  EXPECT_EQ(inkoutside(Rect{22, 22, 38, 38}), 0);
}

}  // namespace
