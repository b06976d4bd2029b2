// The RTF reader's pictures, attachments and links, and documents written by us and by pandoc.
#include "fields/rtf/rtfentries.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "rtfsupport.h"
#include "shell/fieldflags.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"
#include "tests/textengine/textsupport.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Feeds literal RTF, RTF from the project's own writer and RTF piped from pandoc to the handle
// reader, then checks the text, objects and attributes left in a text record. The fixture's Read
// replaces the whole record, so several reads in one test don't add up. An embedded picture takes
// up one character, which is why tests measure text length and look objects up by offset. Picture
// data is made on the spot: image bytes or zero bytes are turned into the hex digits that RTF
// carries.
std::string JpegBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // The cast comes first because char may be signed: a byte such as 0xAB would otherwise shift
    // as a negative number and index before the table. High digit first, 0xAB gives "ab".
    out += digits[UInt8(c) >> 4];
    out += digits[UInt8(c) & 0xF];
  }
  return out;
}

class RTFReaderObjectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  // Reading with this flag at 0 drops pictures, so it is set before any test body runs.
  RTFReaderObjectsTest() { SetAllowObjectsFlag(rec, 1); }

  // Replaces everything in the record with the RTF and returns the reader's result code. The base
  // is the spec of the RTF file inside a package; without one, attachments are not read.
  SInt32 Read(std::string_view rtf, const FSSpec* base = nullptr) {
    Handle h = nullptr;
    // The length goes along because a string_view need not end in a zero byte. The copy belongs to
    // this function, which frees it once the read is over.
    EXPECT_EQ(PtrToHand(rtf.data(), &h, Size(rtf.size())), noErr);
    const SInt32 result = RTFDReadHandleCrutch(0, TXGetTextLength(rec), rec, h, base);
    DisposeHandle(h);
    return result;
  }
  TXObjectHandle ObjectAt(SInt32 offset) {
    // The lookup's result code is dropped, so the null start value is what lets callers test for a
    // missing object.
    TXObjectHandle object = nullptr;
    TXGetObjectAtOffset(offset, &object, rec);
    return object;
  }

  CurrentWorld world{kFontIDHelvetica, 12};
  TestRecord rec;
};

TEST_F(RTFReaderObjectsTest, PicturesTakeTheirSizeFromTheGroup) {
  // The data must not be empty, since a picture without data makes no object. Ten bytes become
  // twenty hex digits.
  const std::string pict = Hex(std::string(10, '\0'));
  struct Case {
    std::string words;
    SInt16 height, width;
  };
  // Plain picw and pich give 100 wide by 50 high, and picscalex50 halves the width to 50. Goal
  // sizes are in twips, 20 to the point, and win over picw and pich: 400 by 200 becomes 20 wide by
  // 10 high.
  for (const Case& c : {Case{"\\macpict\\picw100\\pich50", 50, 100}, Case{"\\macpict\\picw100\\pich50\\picscalex50", 50, 50},
                        Case{"\\picw100\\pich50\\macpict\\picwgoal400\\pichgoal200", 10, 20}, Case{"\\macpict\\picwgoal2000\\pichgoal400", 20, 100}}) {
    // Each case gets its own empty record, which is why the read below covers the range 0 to 0.
    TestRecord r;
    SetAllowObjectsFlag(r, 1);
    const std::string rtf = "{\\rtf1 a{\\pict" + c.words + " " + pict + "}b}";
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(rtf.data(), &h, Size(rtf.size())), noErr);
    ASSERT_EQ(RTFReadHandleCrutch(0, 0, r, h), 0) << c.words;
    DisposeHandle(h);
    // The letter a, the picture and the letter b make three characters.
    ASSERT_EQ(TXGetTextLength(r), 3) << c.words;
    TXObjectHandle object = nullptr;
    ASSERT_EQ(TXGetObjectAtOffset(1, &object, r), noErr) << c.words;
    EXPECT_EQ(TXGetObjectType(object), fourcc("PICT"));
    EXPECT_EQ(TXGetObjectSize(object).v, c.height) << c.words;
    EXPECT_EQ(TXGetObjectSize(object).h, c.width) << c.words;
  }
}

TEST_F(RTFReaderObjectsTest, JpegPicturesBecomePicturesAndMetafilesNothing) {
  ASSERT_EQ(Read("{\\rtf1 a{\\pict\\jpegblip\\picwgoal400\\pichgoal200 " + Hex(JpegBytes(20, 10)) +
                 "}b{\\pict\\wmetafile8 0102}c}"),
            0);
  // The letters a, b and c and the JPEG make four; the metafile adds neither an object nor its
  // digits.
  EXPECT_EQ(TXGetTextLength(rec), 4);
  ASSERT_NE(ObjectAt(1), nullptr);
  EXPECT_EQ(TXGetObjectType(ObjectAt(1)), fourcc("PICT"));
  EXPECT_EQ(Read("{\\rtf1 {\\pict\\jpegblip 0102}x}"), 0) << "data that is no image is left out";
  EXPECT_EQ(rec.text(), "x");
}

TEST_F(RTFReaderObjectsTest, WithoutObjectsPicturesAreSkippedWhole) {
  SetAllowObjectsFlag(rec, 0);
  // The digits 00 must not leak into the text when the picture is dropped.
  ASSERT_EQ(Read("{\\rtf1 a{\\pict\\macpict 00}b}"), 0);
  EXPECT_EQ(rec.text(), "ab");
}

TEST_F(RTFReaderObjectsTest, AnEmptyPictureMakesNoObjectAndTheRoundTripHoldsStill) {
  ASSERT_EQ(Read("{\\rtf1 a{\\pict\\macpict}b}"), 0);
  EXPECT_EQ(rec.text(), "ab");
  // Write, read and write again: the second output must equal the first byte for byte, so a
  // picture that was dropped leaves no trace that changes later output.
  const std::string written = WrittenRTF(rec);
  ASSERT_EQ(Read(written), 0);
  EXPECT_EQ(rec.text(), "ab");
  EXPECT_EQ(WrittenRTF(rec), written);
}

TEST_F(RTFReaderObjectsTest, PackageAttachmentsAreReadFromPlainLowercaseNames) {
  TempDir dir;
  ASSERT_TRUE(ReplaceWholeFile(dir.file("photo.jpg"), dir.file(".XXXXXX"), JpegBytes(30, 20), 0644));
  ASSERT_TRUE(ReplaceWholeFile(dir.file("shot.tiff"), dir.file(".XXXXXX"), JpegBytes(30, 20), 0644));
  ASSERT_TRUE(ReplaceWholeFile(dir.file("TXT.rtf"), dir.file(".XXXXXX"), "", 0644));
  // The spec names the RTF file itself, and attachments are found beside it in the same folder.
  const FSSpec item = SpecOf(dir.file("TXT.rtf"));
  // Only the first group gives an object: Photo.jpg finds photo.jpg although the case differs. The
  // name with a folder step in it is not followed, even though a photo.jpg exists. The 0xAC byte
  // after each inner group stands where the attachment goes and must not show up as text.
  ASSERT_EQ(Read("{\\rtf1 a{{\\NeXTGraphic Photo.jpg \\width600 \\height400}\xAC}b"
                 "{{\\NeXTGraphic shot.TIFF \\width600 \\height400}\xAC}c"
                 "{{\\NeXTGraphic ../photo.jpg \\width600 \\height400}\xAC}d}",
                 &item),
            0);
  EXPECT_EQ(TXGetTextLength(rec), 5) << "one picture; the marks after the groups are skipped";
  TXObjectHandle picture = ObjectAt(1);
  ASSERT_NE(picture, nullptr);
  // 600 by 400 twips is 30 by 20 points, the same as the image's own pixels.
  EXPECT_EQ(TXGetObjectSize(picture).h, 30);
  EXPECT_EQ(TXGetObjectSize(picture).v, 20);
  char name[16] = {};
  SInt32 size = 0;
  // The length comes back in size, and the string below is built from it rather than from a
  // closing zero. The stored name is the lowercase one, not the spelling in the RTF.
  ASSERT_EQ(TXGetObjectProperty(picture, fourcc("JOVR"), fourcc("pnam"), 16, &size, name), noErr);
  EXPECT_EQ(std::string(name, std::size_t(size)), "photo.jpg");
  ASSERT_EQ(Read("{\\rtf1 a{{\\NeXTGraphic Photo.jpg \\width600 \\height400}\xAC}b}"), 0);
  EXPECT_EQ(rec.text(), "ab") << "without a package no attachment is read";
}

TEST_F(RTFReaderObjectsTest, HyperlinkFields) {
  ASSERT_EQ(Read("{\\rtf1 a{\\field{\\*\\fldinst{HYPERLINK \"http://x/\"}}{\\fldrslt here}}b"
                 "{\\field{\\*\\fldinst{PAGE}}{\\fldrslt 7}}c}"),
            0);
  // Without link objects the link keeps its text, as does a field that is no hyperlink.
  EXPECT_EQ(rec.text(), "ahereb7c");
  // The reader sees two backslashes before the o, an escaped backslash, so the switch is part of
  // the instruction's text and not a control word. Neither it nor the tip may reach the record.
  ASSERT_EQ(Read("{\\rtf1 a{\\field{\\*\\fldinst{ HYPERLINK \"http://x/\" \\\\o \"tip\"}}{\\fldrslt {\\b here}}}b}"), 0);
  EXPECT_EQ(rec.text(), "ahereb");
}

// A picture that starts the last paragraph gives it the properties read before the picture.
TEST_F(RTFReaderObjectsTest, APictureStartingAParagraphTakesItsProperties) {
  ASSERT_EQ(Read("{\\rtf1\\qr a\\par\\pard\\qc{\\pict\\macpict\\picw10\\pich10 " + Hex(std::string(10, '\0')) + "}}"), 0);
  // The letter a, the return and the picture: the picture sits at offset 2 and is the whole last
  // paragraph.
  ASSERT_EQ(TXGetTextLength(rec), 3);
  ASSERT_NE(ObjectAt(2), nullptr);
  for (auto [offset, expected] : {std::pair<SInt32, OSType>{0, fourcc("rght")}, {2, fourcc("cent")}}) {
    OSType alignment = 0;
    ASSERT_EQ(TXGetOneAttribute(offset, fourcc("pjst"), &alignment, sizeof alignment, rec), noErr);
    EXPECT_EQ(alignment, expected) << offset;
  }
}

// A field inside another's result or instruction ends the outer one as a link; without link
// objects every result is text.
TEST_F(RTFReaderObjectsTest, AFieldInsideAnotherEndsTheOuterField) {
  // The first field yields "inner" and then the rest of the outer result. In the second, the
  // nested field sits in the instruction, yet its result "deep" is kept, while the instruction
  // text after it is not; the outer result c follows.
  ASSERT_EQ(Read("{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt "
                 "{\\field{\\*\\fldinst HYPERLINK \"http://y/\"}{\\fldrslt inner}}and the outer result after it}}b"
                 "{\\field{\\*\\fldinst {\\field{\\*\\fldinst HYPERLINK \"http://z/\"}{\\fldrslt deep}}"
                 "HYPERLINK \"http://an.address.longer.than.a.short.string/\"}{\\fldrslt c}}d}"),
            0);
  EXPECT_EQ(rec.text(), "ainnerand the outer result after itbdeepcd");
}

// A record with runs of every kind the writer writes, read back from its own RTF.
TEST_F(RTFReaderObjectsTest, OurRTFReadsBackWithTextStylesAndRulers) {
  TestRecord source;
  source.setText("Plain bold italic\rcentred line\tand a tab\r\xA5 done");
  SetAttribute<SInt16>(source, 0, 44, fourcc("font"), kFontIDHelvetica);
  // "bold" covers 6 to 10 and "italic" 11 to 17; the return is at 17, so the second paragraph
  // starts at 18.
  SetAttribute<UInt8>(source, 6, 10, fourcc("bold"), 1);
  SetAttribute<UInt8>(source, 11, 17, fourcc("ital"), 1);
  SetAttribute<SInt16>(source, 18, 25, fourcc("font"), kFontIDCourier);
  SetAttribute<Fixed>(source, 18, 25, fourcc("ptsz"), IntToFixed(18));
  SetAttribute(source, 26, 30, fourcc("colr"), RGBColor{0xFFFF, 0, 0});
  // Alignment and indent are set on one character, but they belong to the paragraph. Offsets 26
  // and 40 lie in the same paragraph and are compared below as well.
  SetAttribute<OSType>(source, 18, 19, fourcc("pjst"), fourcc("cent"));
  SetAttribute<Fixed>(source, 18, 19, fourcc("lein"), IntToFixed(36));
  SetAttribute<UInt8>(source, 40, 44, fourcc("undl"), 1);
  const std::string rtf = WrittenRTF(source);
  ASSERT_EQ(Read(rtf), 0);
  EXPECT_EQ(rec.text(), source.text());
  // One offset for each style: plain, bold, italic, Courier at 18 points and centred, red,
  // underlined.
  for (SInt32 offset : {0, 6, 11, 18, 26, 40}) {
    for (OSType tag : {fourcc("font"), fourcc("ptsz"), fourcc("bold"), fourcc("ital"), fourcc("undl"), fourcc("colr"),
                       fourcc("pjst"), fourcc("lein")}) {
      // Both buffers start as zeros, so the bytes past a short attribute are equal and whole
      // arrays can be compared.
      std::array<char, 8> want{}, got{};
      TXGetOneAttribute(offset, tag, want.data(), SInt32(_TXGetAttributeSize(tag)), source);
      TXGetOneAttribute(offset, tag, got.data(), SInt32(_TXGetAttributeSize(tag)), rec);
      if (tag == fourcc("colr")) {
        // Colours travel as bytes: compare the high byte of each component.
        for (auto* c : {reinterpret_cast<RGBColor*>(want.data()), reinterpret_cast<RGBColor*>(got.data())}) {
          c->red &= 0xFF00;
          c->green &= 0xFF00;
          c->blue &= 0xFF00;
        }
      }
      EXPECT_EQ(want, got) << "offset " << offset << " tag " << std::string(reinterpret_cast<char*>(&tag), 4) << "\n"
                           << rtf;
    }
  }
}

TEST_F(RTFReaderObjectsTest, PandocsRTFReadsWithItsStylesAndParagraphs) {
  TempDir dir;
  const std::string markdown = dir.file("in.md");
  ASSERT_TRUE(ReplaceWholeFile(markdown, markdown + ".XXXXXX", "one **bold** and *italic*\n\nsecond paragraph\n", 0644));
  std::string rtf;
  // The -s option makes pandoc write a complete document; without it the output is a fragment with
  // no RTF header. The shell starts even if pandoc is not installed, so that case shows up as
  // empty output in the checks below, not as a null pipe.
  std::FILE* pipe = ::popen(("pandoc -s -f markdown -t rtf " + markdown).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) rtf.append(buffer.data(), n);
  ::pclose(pipe);
  ASSERT_EQ(Read(rtf), 0) << rtf;
  const std::string text = rec.text();
  // The blank line in the markdown ends a paragraph and arrives as a single return. A search is
  // used so that text around the two paragraphs doesn't matter.
  ASSERT_NE(text.find("one bold and italic\rsecond paragraph"), std::string::npos) << text;
  const SInt32 bold = SInt32(text.find("bold")), italic = SInt32(text.find("italic"));
  UInt8 on = 0;
  TXGetOneAttribute(bold, fourcc("bold"), &on, 1, rec);
  EXPECT_EQ(on, 1);
  TXGetOneAttribute(italic, fourcc("ital"), &on, 1, rec);
  EXPECT_EQ(on, 1);
  // The variable still holds 1 from the check before, so a 0 here must have been written by this
  // call.
  TXGetOneAttribute(0, fourcc("bold"), &on, 1, rec);
  EXPECT_EQ(on, 0);
}

}  // namespace
