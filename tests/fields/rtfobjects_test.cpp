// The RTF writer's pictures, links and RTFD attachments.
#include "fields/rtf/rtfentries.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "rtfsupport.h"
#include "tests/support/tempdir.h"
#include "tests/textengine/textsupport.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks what the RTF writer emits for objects placed in a two-letter record. Tests insert
// pictures, links or foreign objects, then search the output for the exact groups expected around
// the letters. WrittenRTF gives the plain form, while PackageRTF writes into the temporary folder
// so that attached files can be read back from beside the text. Hex supplies the digits expected
// for a picture's bytes.
std::string Hex(Handle h) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (Size i = 0; i < GetHandleSize(h); ++i) {
    // Through a signed char, a byte of 0x80 or more would give a negative index. 0xAC yields
    // digits[10] and digits[12], "AC".
    const auto byte = UInt8((*h)[i]);
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

Handle TextHandle(std::string_view text) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  return h;
}

// Each test gets a new record, world and folder, so no object or file carries over from one test
// to the next.
class RTFObjectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  // Offset 1 lies between the letters. An inserted object takes one position, so a second object
  // at offset 2 follows the first and still precedes the b.
  RTFObjectsTest() { rec.setText("ab"); }
  // Writes the record as the RTF of a package in the folder.
  std::string PackageRTF() {
    const std::string item = dir.file("TXT.rtf");
    // FSpMakeFSRef needs an existing item, so an empty file is created before the reference is
    // made.
    std::FILE* f = std::fopen(item.c_str(), "w");
    std::fclose(f);
    const FSSpec location = SpecOf(item);
    FSRef ref{};
    EXPECT_EQ(FSpMakeFSRef(&location, &ref), noErr);
    SInt16 fork = 0;
    EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork), noErr);
    // The fork receives the text, and the location tells the writer which folder the package's
    // pictures belong to.
    EXPECT_EQ(RTFWriteFileCrutch(0, TXGetTextLength(rec), rec, fourcc("RTFD"), fork, &location, nullptr), 0);
    FSCloseFork(fork);
    return FileBytes(item);
  }

  // Members are built in this order and destroyed in reverse, so the world exists before the
  // record and outlasts it.
  CurrentWorld world{kFontIDHelvetica, 12};
  TestRecord rec;
  TempDir dir;
};

TEST_F(RTFObjectsTest, PicturesAreHexGroupsScaledToTheirShownSize) {
  PicHandle natural = FramedPicture(40, 20);
  PicHandle shrunk = FramedPicture(40, 20);
  const std::string naturalHex = Hex(reinterpret_cast<Handle>(natural));
  // Point takes the vertical value first: {20, 40} shows the 40 by 20 picture at its own size, 100
  // percent. {10, 20} below halves both sides, so 50 percent is expected.
  InsertIota(rec, 1, fourcc("PICT"), reinterpret_cast<Handle>(natural), Point{20, 40});
  InsertIota(rec, 2, fourcc("PICT"), reinterpret_cast<Handle>(shrunk), Point{10, 20});
  const std::string rtf = WrittenRTF(rec);
  EXPECT_NE(rtf.find(" a{\\pict\\macpict\\picw40\\pich20\\picscalex100\\picscaley100 " + naturalHex + "}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\picscalex50\\picscaley50 "), std::string::npos);
}

TEST_F(RTFObjectsTest, AFramelessPictureKeepsFullScale) {
  // With a frame of zero width and height there is nothing to divide the shown size by, so the
  // scale must fall back to 100 instead of being computed.
  Handle empty = NewHandleClear(10);  // picSize and an empty frame
  InsertIota(rec, 1, fourcc("PICT"), empty, Point{10, 10});
  EXPECT_NE(WrittenRTF(rec).find("\\picw0\\pich0\\picscalex100\\picscaley100 "), std::string::npos);
}

TEST_F(RTFObjectsTest, PackagePicturesBecomeNumberedTiffFilesBesideTheText) {
  InsertIota(rec, 1, fourcc("PICT"), reinterpret_cast<Handle>(FramedPicture(40, 20)), Point{20, 40});
  InsertIota(rec, 2, fourcc("PICT"), reinterpret_cast<Handle>(FramedPicture(30, 10)), Point{10, 30});
  const std::string rtf = PackageRTF();
  // Sizes are in twips, 20 to the point: 40 by 20 gives 800 and 400, 30 by 10 gives 600 and 200.
  // The byte 0xAC after each inner group belongs to the attachment and is part of the match.
  EXPECT_NE(rtf.find("a{{\\*\\NeXTGraphic picture1.tiff \\width800\\height400}\xAC}"
                     "{{\\*\\NeXTGraphic picture2.tiff \\width600\\height200}\xAC}b"),
            std::string::npos)
      << rtf;
  struct Expected {
    const char* name;
    int width, height;
  };
  // The files hold the frame size in pixels, not the twips written in the text.
  for (const Expected& e : {Expected{"picture1.tiff", 40, 20}, Expected{"picture2.tiff", 30, 10}}) {
    QImageReader reader(QString::fromStdString(dir.file(e.name)));
    EXPECT_EQ(reader.format(), "tiff") << e.name;
    EXPECT_EQ(reader.size(), QSize(e.width, e.height)) << e.name;
  }
}

TEST_F(RTFObjectsTest, APictureNamedByItsObjectKeepsAPlainName) {
  TXObjectHandle named =
      InsertIota(rec, 1, fourcc("PICT"), reinterpret_cast<Handle>(FramedPicture(8, 8)), Point{8, 8});
  ASSERT_EQ(TXSetObjectProperty(named, fourcc("JOVR"), fourcc("pnam"), 10, "photo.tiff"), noErr);
  TXObjectHandle escaping =
      InsertIota(rec, 2, fourcc("PICT"), reinterpret_cast<Handle>(FramedPicture(8, 8)), Point{8, 8});
  // The length 12 takes in the terminating zero of this 11-letter name, while the name above was
  // stored as its 10 letters alone.
  ASSERT_EQ(TXSetObjectProperty(escaping, fourcc("JOVR"), fourcc("pnam"), 12, "../out.tiff"), noErr);
  const std::string rtf = PackageRTF();
  EXPECT_NE(rtf.find("\\NeXTGraphic photo.tiff "), std::string::npos) << rtf;
  // The named picture uses up no number, so the second picture is still picture1.
  EXPECT_NE(rtf.find("\\NeXTGraphic picture1.tiff "), std::string::npos) << "a name leaving the folder is numbered";
  EXPECT_FALSE(FileBytes(dir.file("photo.tiff")).empty());
  EXPECT_TRUE(FileBytes(dir.path() + "/../out.tiff").empty());
}

TEST_F(RTFObjectsTest, TextLinksAreHyperlinkFields) {
  InsertIota(rec, 1, fourcc("HLnk"), TextHandle("X"), Point{12, 8}, "T", fourcc("TLnk"));
  EXPECT_NE(WrittenRTF(rec).find(" a{\\field{\\*\\fldinst{HYPERLINK \"T\"}}{\\fldrslt X}}b}"), std::string::npos);
}

TEST_F(RTFObjectsTest, LinkTextAndTargetCannotBreakTheDocument) {
  // Braces and backslashes gain a backslash in both strings. The quote in the target is dropped,
  // since it would end the quoted HYPERLINK argument early.
  InsertIota(rec, 1, fourcc("HLnk"), TextHandle("a}b\\"), Point{12, 8}, "x\"{y}\\z", fourcc("TLnk"));
  EXPECT_NE(WrittenRTF(rec).find("{HYPERLINK \"x\\{y\\}\\\\z\"}}{\\fldrslt a\\}b\\\\}}"), std::string::npos);
}

TEST_F(RTFObjectsTest, LinksInAStyledRunCloseInsideTheRunGroup) {
  InsertIota(rec, 1, fourcc("HLnk"), TextHandle("X"), Point{12, 8}, "T", fourcc("TLnk"));
  SetAttribute<UInt8>(rec, 1, 2, fourcc("bold"), 1);
  // The bold group opens inside the field result, so it has to close before the result and the
  // field do; the b after it stays plain.
  EXPECT_NE(WrittenRTF(rec).find(" a{\\field{\\*\\fldinst{HYPERLINK \"T\"}}{\\fldrslt {\\b X}}}b}"),
            std::string::npos);
}

TEST_F(RTFObjectsTest, AnchorsAndForeignObjectsWriteNothing) {
  InsertIota(rec, 1, fourcc("HLnk"), TextHandle("anchor"), Point{1, 1}, "", fourcc("ALnk"));
  AttachObject(rec, 2, 8, 8);  // an object of no type the writer knows
  const std::string rtf = WrittenRTF(rec);
  // The letters must stand side by side: neither object leaves a group, a placeholder or the
  // anchor's own text between or after them.
  EXPECT_NE(rtf.find(" ab}}"), std::string::npos) << rtf;
}

TEST_F(RTFObjectsTest, PackedIotasAreNotReadAsRecords) {
  Handle packed = NewHandleClear(48);  // the size of a record, but no record
  std::memcpy(*packed, "Iota", 4);
  // Bytes 8 to 47 become 0x41, so a writer that took this block for a record would find
  // meaningless values in place of handles and sizes. The type tag and the size alone must not
  // convince it.
  std::memset(*packed + 8, 0x41, 40);
  _TXInsertObjectAtOffset(1, fourcc("Iota"), packed, Point{8, 8}, rec);
  EXPECT_NE(WrittenRTF(rec).find(" ab}}"), std::string::npos);
}

TEST_F(RTFObjectsTest, ImageLinks) {
  const Handle picture = reinterpret_cast<Handle>(FramedPicture(16, 12));
  const std::string pictureHex = Hex(picture);
  // The same record is written both ways below, so the first pass must leave the link and its
  // picture intact for the second.
  InsertIota(rec, 1, fourcc("HLnk"), picture, Point{12, 16}, "http://x", fourcc("ILnk"), "logo.pict");
  EXPECT_NE(WrittenRTF(rec).find("{\\fldrslt {\\pict\\macpict\\picw16\\pich12 " + pictureHex + "}}}"),
            std::string::npos);
  const std::string rtf = PackageRTF();
  // In a package the picture becomes a file under the name the link carries, with 16 by 12 points
  // written as 320 by 240 twips.
  EXPECT_NE(rtf.find("{\\fldrslt {{\\NeXTGraphic logo.pict \\width320 \\height240 \\noorient}\xAC}}}"),
            std::string::npos)
      << rtf;
  // Unlike the plain pictures, which become TIFF files, a link's image is stored unconverted. The
  // handle is still read here, so it must stay valid after insertion.
  EXPECT_EQ(FileBytes(dir.file("logo.pict")), std::string(*picture, std::size_t(GetHandleSize(picture))))
      << "the image's own bytes";
}

TEST_F(RTFObjectsTest, AnImageLinkThatCannotBeShownStillClosesItsField) {
  InsertIota(rec, 1, fourcc("HLnk"), TextHandle("not a jpeg"), Point{12, 16}, "T", fourcc("ILnk"), "",
             fourcc("JPEG"));
  // The result group stays empty, but its braces and those of the field are still written, so the
  // b lands outside the link.
  EXPECT_NE(WrittenRTF(rec).find("{\\fldrslt }}b}"), std::string::npos);
}

}  // namespace
