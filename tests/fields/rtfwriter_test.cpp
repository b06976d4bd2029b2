// The RTF writer over real text records: document layout, runs, paragraphs, settings, entries.
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfentries.h"
#include "fields/tabwidth.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "rtfsupport.h"
#include "tests/support/tempdir.h"
#include "tests/textengine/textsupport.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Writes text records as RTF and compares the result with exact words, mostly through WrittenRTF
// and in the last tests through the handle and file entries directly. Tests style a short text
// with attributes or set document properties, then look for the expected piece of output: header
// tables, settings, paragraph groups or run groups. A font-name callback that fails is used to
// break off a write, which shows how errors come back and that a file is not touched by a failed
// write.
constexpr RGBColor kRed{0xFFFF, 0, 0};
// Twenty stops, 720 twips or 36 points apart, ending at 20 * 720 = 14400. Each paragraph's words
// end with them.
const std::string kTabStops =
    "\\tx720\\tx1440\\tx2160\\tx2880\\tx3600\\tx4320\\tx5040\\tx5760\\tx6480\\tx7200\\tx7920\\tx8640\\tx9360"
    "\\tx10080\\tx10800\\tx11520\\tx12240\\tx12960\\tx13680\\tx14400";

class RTFWriterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  // Five characters, so the tests that call the entries directly write the range 0 to 5.
  RTFWriterTest() { rec.setText("Hello"); }
  // The body: what follows the document settings' line.
  static std::string BodyOf(const std::string& rtf) { return rtf.substr(rtf.find("\\deftab")); }

  CurrentWorld world{kFontIDHelvetica, 12};
  TestRecord rec;
};

TEST_F(RTFWriterTest, PlainTextIsOneParagraphGroupWithNoRunGroup) {
  SetAttribute<SInt16>(rec, 0, 5, fourcc("font"), kFontIDHelvetica);
  // Font size is in half points, so 12 points is fs24. The colour table opens with an empty entry,
  // which makes black number 1. The text follows the paragraph words directly, with no inner
  // group.
  EXPECT_EQ(WrittenRTF(rec),
            "{\\rtf1\\mac\n"
            "{\\fonttbl\n{\\f0\\fswiss Helvetica;}}\n"
            "{\\colortbl;\n\\red0\\green0\\blue0;}\n"
            "{\\info}\n"
            "\\deftab720\n"
            "{\\pard\\plain\\f0\\fs24\\cf1\\ql\\qnatural" +
                kTabStops + " Hello}}");
}

TEST_F(RTFWriterTest, RunsThatDifferFromTheirParagraphGetAGroup) {
  rec.setText("one two three");
  SetAttribute<SInt16>(rec, 0, 13, fourcc("font"), kFontIDHelvetica);
  // "two" covers 4 to 7 and "three" 8 to 13; the spaces stay in the paragraph's own style.
  SetAttribute(rec, 4, 7, fourcc("colr"), kRed);
  SetAttribute<SInt16>(rec, 8, 13, fourcc("font"), kFontIDCourier);
  SetAttribute<UInt8>(rec, 8, 13, fourcc("bold"), 1);
  const std::string rtf = WrittenRTF(rec);
  EXPECT_NE(rtf.find("{\\f0\\fswiss Helvetica;}\n{\\f1\\fmodern Courier;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\red0\\green0\\blue0;\n\\red255\\green0\\blue0;"), std::string::npos) << rtf;
  // A run group names only what differs from the paragraph: the red run has no font word and the
  // Courier run no colour word. Red is cf2, after the empty entry and black.
  EXPECT_NE(rtf.find(" one {\\cf2 two} {\\f1\\b three}}"), std::string::npos) << rtf;
}

TEST_F(RTFWriterTest, CharacterWordsInTheirOrder) {
  struct Case {
    OSType tag;
    std::string value;
    std::string words;
  };
  // The attribute setter takes raw bytes, so the values are copied in the machine's own order to
  // fit a table of strings.
  const auto fixed = [](Fixed f) { return std::string(reinterpret_cast<const char*>(&f), 4); };
  const auto code = [](const char (&c)[5]) {
    const OSType t = fourcc(c);
    return std::string(reinterpret_cast<const char*>(&t), 4);
  };
  // Shifts and sizes are doubled into half points: 3 up is up6, 2 down is dn4, 18 points is fs36.
  // An underline style without underlining has no word.
  for (const Case& c : {Case{fourcc("ital"), "\x01", "\\i"}, Case{fourcc("strk"), "\x01", "\\strike"},
                        Case{fourcc("smcp"), "\x01", "\\scaps"}, Case{fourcc("hidn"), "\x01", "\\v"},
                        Case{fourcc("xshf"), fixed(IntToFixed(3)), "\\up6"},
                        Case{fourcc("xshf"), fixed(IntToFixed(-2)), "\\dn4"},
                        Case{fourcc("cond"), "\x01", "\\expnd-4"}, Case{fourcc("pexp"), "\x01", "\\expnd4"},
                        Case{fourcc("ptsz"), fixed(IntToFixed(18)), "\\fs36"},
                        Case{fourcc("unds"), code("dubl"), ""}}) {
    TestRecord r;
    r.setText("ab");
    SetAttributeBytes(r, 1, 2, c.tag, c.value.data(), UInt32(c.value.size()));
    const std::string rtf = WrittenRTF(r);
    // A style that writes no word opens no group either, so a and b stay together.
    const std::string expected = c.words.empty() ? " ab}}" : " a{" + c.words + " b}}";
    EXPECT_NE(rtf.find(expected), std::string::npos) << c.words << "\n" << rtf;
  }
  // Underline styles pick their word.
  TestRecord r;
  r.setText("ab");
  // With underlining on, the style now counts and double gives uldb.
  SetAttribute<UInt8>(r, 1, 2, fourcc("undl"), 1);
  SetAttribute<OSType>(r, 1, 2, fourcc("unds"), fourcc("dubl"));
  EXPECT_NE(WrittenRTF(r).find(" a{\\uldb b}}"), std::string::npos);
}

TEST_F(RTFWriterTest, ParagraphWords) {
  rec.setText("first\rsecond");
  // One character is enough to set a paragraph attribute: the words below apply to all of "first".
  SetAttribute<OSType>(rec, 0, 1, fourcc("pjst"), fourcc("cent"));
  SetAttribute<Fixed>(rec, 0, 1, fourcc("lein"), IntToFixed(36));
  SetAttribute<Fixed>(rec, 0, 1, fourcc("fidt"), -IntToFixed(18));
  // Half a line of extra leading makes 1.5 lines, and 240 twips for a line gives sl360. The
  // indents are points times 20: 36 becomes li720 and -18 becomes fi-360.
  SetAttribute<Fixed>(rec, 0, 1, fourcc("ledg"), kFixedOne / 2);
  SetAttribute<OSType>(rec, 7, 8, fourcc("BBRD"), fourcc("SLDL"));
  SetAttributeBytes(rec, 0, 13, fourcc("lang"), "de_AT", 5);
  const std::string body = BodyOf(WrittenRTF(rec));
  EXPECT_NE(body.find("{\\pard\\plain\\lang3079\\f0\\fs24\\cf1\\qc\\li720\\fi-360\\sl360\\slmult1" + kTabStops +
                      " first\\par\n}"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\\brdrb\\brdrs" + kTabStops + " second}"), std::string::npos) << body;
}

TEST_F(RTFWriterTest, NonZeroFlagsCloseARangeWithoutAFinalReturn) {
  // The added par has no line feed after it, while a return in the text is written with one, so
  // the two endings can be told apart.
  EXPECT_TRUE(WrittenRTF(rec, 1).ends_with(" Hello\\par}}"));
  EXPECT_TRUE(WrittenRTF(rec, 0).ends_with(" Hello}}"));
  rec.setText("Hello\r");
  EXPECT_TRUE(WrittenRTF(rec, 1).ends_with(" Hello\\par\n}}")) << "the return is the paragraph's end already";
}

TEST_F(RTFWriterTest, DocumentSettings) {
  EXPECT_EQ(WrittenRTF(rec).find("\\paperw"), std::string::npos) << "no page record, no paper words";
  // Points become twips: 612 by 792 is 12240 by 15840, margins of 54 and 72 are 1080 and 1440, and
  // the gutter of 18 is 360. The last field is the first page number and is written unchanged.
  const RTFPageRecord page{IntToFixed(612), IntToFixed(792), IntToFixed(54), IntToFixed(72),
                           IntToFixed(54),  IntToFixed(72),  IntToFixed(18), 3};
  ASSERT_EQ(TXSetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page, &page, rec), noErr);
  // Braces in a title are escaped, since bare ones would open and close groups in the output.
  ASSERT_EQ(TXSetProperty(kRTFInfoOwner, fourcc("Titl"), 7, "A {big}", rec), noErr);
  ASSERT_EQ(TXSetProperty(kRTFInfoOwner, fourcc("Cmpy"), 3, "Acm", rec), noErr);
  ASSERT_EQ(TXSetProperty(kRTFInfoOwner, kRTFPrintRecordTag, 2, "\x01\xFE", rec), noErr);
  ASSERT_EQ(TXSetUserInfo(fourcc("tbsz"), 0, rec), noErr);  // a width no reader can use
  const std::string rtf = WrittenRTF(rec);
  EXPECT_NE(rtf.find("{\\info{\\title A \\{big\\}}\n{\\*\\company Acm}\n}\n"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\paperw12240\\paperh15840\\margl1080\\margr1080\\margt1440\\margb1440\\gutter360\\pgnstart3"
                     "{\\*\\macprintrecord 01FE}\n\\deftab720\n"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find(kTabStops), std::string::npos) << "a zero tab width writes 36-point stops";
}

TEST_F(RTFWriterTest, FooterGoesBeforeTheBody) {
  // The footer goes in as RTF, not as text: its braces are not escaped, so the caller has to pass
  // balanced groups.
  const std::string rtf = WrittenRTF(rec, 0, "{\\b Title}");
  EXPECT_NE(rtf.find("\\deftab720\n{\\b Title}{\\pard"), std::string::npos) << rtf;
}

// A font-name callback that fails as the text engine would, or throws something else.
OSErr FailingFontName(SInt16, Str255) { return -5751; }
OSErr ThrowingFontName(SInt16, Str255) { throw std::runtime_error("not an RTF failure"); }

TEST_F(RTFWriterTest, FailuresBecomeResults) {
  Handle out = NewHandle(0);
  TXFontIDToNameProcPtr hook = FailingFontName;
  // The callback is handed over by address, so the variable can be pointed at another function and
  // set again.
  ASSERT_EQ(TXSetInfo(fourcc("ff2n"), &hook, rec), noErr);
  EXPECT_EQ(RTFWriteHandleCrutch(0, 5, rec, out, nullptr, 0), -5751) << "the text engine's own error";
  hook = ThrowingFontName;
  ASSERT_EQ(TXSetInfo(fourcc("ff2n"), &hook, rec), noErr);
  // An exception that isn't the writer's own must not leave the entry; it becomes the fixed result
  // 118.
  EXPECT_EQ(RTFWriteHandleCrutch(0, 5, rec, out, nullptr, 0), 118);
  DisposeHandle(out);
}

TEST_F(RTFWriterTest, TheFileEntryReplacesTheFileOnlyWithAWholeDocument) {
  TempDir dir;
  const std::string path = dir.file("out.rtf");
  // Longer than the document written later, so old bytes left at the end would show up in the
  // comparison.
  const std::string longer(5000, 'x');
  ASSERT_TRUE(ReplaceWholeFile(path, path + ".XXXXXX", longer, 0644));
  FSRef ref{};
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
  SInt16 fork = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork), noErr);
  TXFontIDToNameProcPtr hook = FailingFontName;
  ASSERT_EQ(TXSetInfo(fourcc("ff2n"), &hook, rec), noErr);
  EXPECT_EQ(RTFWriteFileCrutch(0, 5, rec, fourcc("RTF "), fork, nullptr, nullptr), -5751);
  EXPECT_EQ(FileBytes(path), longer) << "a failed write leaves the file as it was";
  // A null callback goes back to the built-in font names, so the same open fork can now be
  // written.
  hook = nullptr;
  ASSERT_EQ(TXSetInfo(fourcc("ff2n"), &hook, rec), noErr);
  EXPECT_EQ(RTFWriteFileCrutch(0, 5, rec, fourcc("RTF "), fork, nullptr, nullptr), 0);
  // The fork is closed before the file is read back by its path.
  FSCloseFork(fork);
  const std::string written = FileBytes(path);
  EXPECT_EQ(written, WrittenRTF(rec, 1)) << "the file entry closes with \\par and keeps no old bytes";
}

}  // namespace
