// The RTF reader over real text records: text, characters, properties, settings and failures.
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfentries.h"
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfkeywords.h"
#include "fields/rtf/rtflanguages.h"
#include "fields/tabwidth.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "rtfsupport.h"
#include "shell/fieldflags.h"
#include "tests/support/guiapplication.h"
#include "tests/textengine/textsupport.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txattributes.h"
#include "textengine/txfonts.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds RTF strings to the reader and checks the text, attributes and document properties that
// arrive in a record. Read replaces the whole text of the shared record, so a later call in the
// same test starts from what the earlier one left. At then fetches a single attribute at an
// offset. The two table-driven tests build a record for each case instead, and several others
// write the result out and read it again to show that it stays stable.
class RTFReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  // Reads the document over the whole text; the entry's result.
  SInt32 Read(std::string_view rtf) {
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(rtf.data(), &h, Size(rtf.size())), noErr);
    const SInt32 result = RTFReadHandleCrutch(0, TXGetTextLength(rec), rec, h);
    // The handle still belongs to the caller after reading, whatever the result was.
    DisposeHandle(h);
    return result;
  }
  template <typename T>
  T At(SInt32 offset, OSType tag) {
    T value{};
    // The size of T is passed as the buffer size, so T must match the attribute's stored type.
    // After a failure the caller gets a zero value, and the error logged here tells it from a real
    // 0.
    EXPECT_EQ(TXGetOneAttribute(offset, tag, &value, sizeof value, rec), noErr);
    return value;
  }

  CurrentWorld world{kFontIDHelvetica, 12};
  TestRecord rec;
};

TEST_F(RTFReaderTest, TextAndCharacters) {
  struct Case {
    std::string rtf, text;
  };
  for (const Case& c : {
           Case{"{\\rtf1 plain}", "plain"},
           Case{"{\\rtf1 a\\par b\\line c}", "a\rb\rc"},
           Case{"{\\rtf1 a\nb\rc}", "abc"},
           Case{"{\\rtf1\\ansi caf\\'e9}", "caf\x8E"},
           Case{"{\\rtf1\\mac caf\\'e9}", "caf\xE9"},
           Case{"{\\rtf1\\ansi \\emdash\\endash}", "\xD1\xD0"},
           Case{"{\\rtf1 \\Par x}", "x"},
           Case{"\r\n {\\rtf1 a}} b}", "a"},
           Case{"{\\rtf1\\ansi\\uc1\\u233\\'e9\\u233?}", "\x8E\x8E"},
           Case{"{\\rtf1 \\{\\}\\\\\\tab}", "{}\\\t"},
           Case{"{\\rtf1 a\\bin3 {\\}b}", "a{\\}b"},
           Case{"{\\rtf1 {\\*\\unknown hidden}{\\unknown shown}}", "shown"},
           Case{"{\\rtf1 {\\header no}{\\stylesheet no}yes}", "yes"},
           Case{"{\\rtf1\\next \\'85}", "\x80"},
           Case{"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 X;}}\\f0 \\'b9\\'e9}", "?\x8E"},
           // A symbol font's private characters are its bytes: kept in the Symbol family, their
           // characters in another symbol font (the bullet); elsewhere "?".
           Case{"{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f5\\fcharset2 Symbol;}{\\f6\\fcharset2 OpenSymbol;}}"
                "\\f0 {\\f5\\u61623\\'3f\\u61625\\'3f}{\\f6\\u61623\\'3f}\\u61623\\'3f}",
                "\xB7\xB9\xA5?"},
           // A byte the symbol encoding leaves undefined is no character of the Symbol family.
           Case{"{\\rtf1{\\fonttbl{\\f5\\fcharset2 Symbol;}}\\f5 a\\'80\\u61571?b}", "a??b"},
       }) {
    TestRecord r;
    r.setText("old");
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(c.rtf.data(), &h, Size(c.rtf.size())), noErr);
    // The range 0 to 3 covers all of "old", so the result must be the document's text and nothing
    // else.
    EXPECT_EQ(RTFReadHandleCrutch(0, 3, r, h), 0) << c.rtf;
    EXPECT_EQ(r.text(), c.text) << c.rtf;
    DisposeHandle(h);
  }
}

TEST_F(RTFReaderTest, DamagedDocumentsFailAndLeaveTheTextAsItWas) {
  struct Case {
    std::string rtf;
    SInt32 code;
  };
  // The cases fail at different depths. "hello" is refused at the start, while the unclosed group
  // is noticed at the end, after its letter has been read. The range may therefore not be replaced
  // until the whole document has proved sound.
  for (const Case& c : {Case{"{\\rtf1 a", kRTFErrGroupBalance}, Case{"hello", kRTFErrNotRTF},
                        Case{"{rtf1 a}", kRTFErrNotRTF},
                        Case{"{\\rtf1 {\\pict\\macpict 00 11}}", kRTFErrBadHex},
                        Case{"{\\rtf1 a\\", kRTFErrEndAfterEscape}, Case{"{\\rtf1 \\b-", kRTFErrEndAfterEscape},
                        Case{"{\\rtf1 \\" + std::string(30, 'x') + "}", kRTFErrKeywordTooLong}}) {
    TestRecord r;
    r.setText("old");
    SetAllowObjectsFlag(r, 1);
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(c.rtf.data(), &h, Size(c.rtf.size())), noErr);
    EXPECT_EQ(RTFReadHandleCrutch(0, 3, r, h), c.code) << c.rtf;
    EXPECT_EQ(r.text(), "old") << c.rtf;
    DisposeHandle(h);
  }
}

TEST_F(RTFReaderTest, AnEmptyDocumentKeepsTheRangeAndStoresTheDefaultPage) {
  rec.setText("keep");
  // Empty input counts as success, unlike "hello" above, which is not RTF at all.
  EXPECT_EQ(Read(""), 0);
  EXPECT_EQ(rec.text(), "keep");
  RTFPageRecord page{};
  ASSERT_EQ(TXGetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page, nullptr, &page, rec), noErr);
  // The default page is 612 by 792 points, 8.5 by 11 inches at 72 points to the inch, with margins
  // of 54 points, three quarters of an inch.
  EXPECT_EQ(page.paperWidth, IntToFixed(612));
  EXPECT_EQ(page.paperHeight, IntToFixed(792));
  EXPECT_EQ(page.leftMargin, IntToFixed(54));
  EXPECT_EQ(page.bottomMargin, IntToFixed(54));
  EXPECT_EQ(page.firstPage, 1);
}

TEST_F(RTFReaderTest, CharacterProperties) {
  // Each group holds one letter, so the letters a to j sit at offsets 0 to 9 and each offset below
  // tests one group. Font sizes are in half points: \fs36 is 18 points.
  ASSERT_EQ(Read("{\\rtf1 a{\\b b}{\\b0 c}{\\i\\ul d}{\\ulnone5 e}{\\fs36 f}{\\super g}{\\sub h}{\\expnd0 i}{\\expnd-2 j}}"),
            0);
  EXPECT_EQ(rec.text(), "abcdefghij");
  EXPECT_EQ(At<UInt8>(1, fourcc("bold")), 1);
  EXPECT_EQ(At<UInt8>(0, fourcc("bold")), 0);
  EXPECT_EQ(At<UInt8>(2, fourcc("bold")), 0);
  EXPECT_EQ(At<UInt8>(3, fourcc("ital")), 1);
  EXPECT_EQ(At<UInt8>(3, fourcc("undl")), 1);
  EXPECT_EQ(At<UInt8>(4, fourcc("undl")), 0) << "ulnone is forced to 0";
  EXPECT_EQ(At<Fixed>(5, fourcc("ptsz")), IntToFixed(18));
  // Superscript and subscript both shrink the text to 7 points; the shift is 5 up for the one and
  // 2 down for the other.
  EXPECT_EQ(At<Fixed>(6, fourcc("ptsz")), IntToFixed(7));
  EXPECT_EQ(At<Fixed>(6, fourcc("xshf")), IntToFixed(5));
  EXPECT_EQ(At<Fixed>(7, fourcc("ptsz")), IntToFixed(7));
  EXPECT_EQ(At<Fixed>(7, fourcc("xshf")), -IntToFixed(2));
  EXPECT_EQ(At<UInt8>(8, fourcc("cond")), 0) << "expnd0 is neither condensed nor extended";
  EXPECT_EQ(At<UInt8>(8, fourcc("pexp")), 0);
  EXPECT_EQ(At<UInt8>(9, fourcc("cond")), 1);
}

TEST_F(RTFReaderTest, StyledTextReplacesARangeWithItsOwnStyles) {
  rec.setText("old text");
  // The old text is italic throughout, so the check for plain text at offset 0 shows that the new
  // text does not inherit the style of the range it replaces.
  SetAttribute<UInt8>(rec, 0, 8, fourcc("ital"), 1);
  ASSERT_EQ(Read("{\\rtf1 a{\\b b}c}"), 0);
  EXPECT_EQ(rec.text(), "abc");
  EXPECT_EQ(At<UInt8>(0, fourcc("ital")), 0);
  EXPECT_EQ(At<UInt8>(0, fourcc("bold")), 0);
  EXPECT_EQ(At<UInt8>(1, fourcc("bold")), 1);
  EXPECT_EQ(At<UInt8>(2, fourcc("bold")), 0);
}

TEST_F(RTFReaderTest, FontsAndColours) {
  // The leading semicolon of the colour table is an empty entry 0, which makes red entry 1 and
  // blue entry 2. Nothing closes between the letters, so each one keeps the settings before it
  // until they are changed.
  ASSERT_EQ(Read("{\\rtf1\\deff1{\\fonttbl{\\f0\\fmodern Courier;}{\\f1\\fswiss Helvetica;}{\\f2\\froman Nonesuch Face;}"
                 "{\\f3 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                 "\\plain a\\f0 b\\f2 c\\f3 d\\cf1 e\\highlight2 f\\highlight0 g}"),
            0);
  EXPECT_EQ(At<SInt16>(0, fourcc("font")), kFontIDHelvetica) << "deff names the default font";
  EXPECT_EQ(At<SInt16>(1, fourcc("font")), kFontIDCourier);
  EXPECT_EQ(At<SInt16>(2, fourcc("font")), 20) << "an unknown name takes its family's fallback";
  EXPECT_EQ(At<SInt16>(3, fourcc("font")), kFontIDTimes);
  const RGBColor red = At<RGBColor>(4, fourcc("colr"));
  // A component of 255 is stored in the high byte alone, as 0xFF00 and not 0xFFFF.
  EXPECT_EQ(red.red, 0xFF00);
  EXPECT_EQ(red.blue, 0);
  EXPECT_EQ(At<SInt16>(5, fourcc("pptm")), 0);
  EXPECT_EQ(At<RGBColor>(5, fourcc("pbcl")).blue, 0xFF00);
  EXPECT_EQ(At<SInt16>(6, fourcc("pptm")), 1) << "highlight0 on a black first entry paints nothing";
  // deff after the font table, and deff of a document without one, still name a family.
  ASSERT_EQ(Read("{\\rtf1{\\fonttbl{\\f0\\fmodern Courier;}{\\f1\\fswiss Helvetica;}}\\deff1\\plain a}"), 0);
  EXPECT_EQ(At<SInt16>(0, fourcc("font")), kFontIDHelvetica);
  ASSERT_EQ(Read("{\\rtf1\\deff238\\plain b}"), 0);
  // No table gives font 238 a name here, so the system font is used.
  EXPECT_EQ(At<SInt16>(0, fourcc("font")), systemFont);
}

// Index 0 of the colour table is RTF's automatic colour only as an empty entry: a black
// highlight, as word processors write it and as the engine writes it, survives a round trip.
TEST_F(RTFReaderTest, ABlackHighlightSurvivesRoundTrips) {
  ASSERT_EQ(Read("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}"
                 "plain {\\highlight1 black} {\\highlight2 yellow}}"),
            0);
  ASSERT_EQ(rec.text(), "plain black yellow");
  // The painted background as 0xRRGGBB, ~0 for none.
  const auto painted = [this](SInt32 offset) {
    // The high byte of each component is kept: red 0xFF00, green 0xFF00 and blue 0 pack to
    // 0xFFFF00. Packed colours fill 24 bits at most, so ~0 cannot be mistaken for one.
    const RGBColor c = At<RGBColor>(offset, fourcc("pbcl"));
    return At<SInt16>(offset, fourcc("pptm")) == 0 ? UInt32(c.red >> 8 << 16 | c.green >> 8 << 8 | c.blue >> 8) : ~0u;
  };
  const std::vector<UInt32> expected = {~0u, 0x000000, 0xFFFF00};
  // The second round starts from text that was itself written and read back, so a change that
  // builds up with each pass would show.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ((std::vector<UInt32>{painted(0), painted(6), painted(12)}), expected) << "round " << round;
    const std::string written = WrittenRTF(rec);
    ASSERT_EQ(Read(written), 0);
    EXPECT_EQ(WrittenRTF(rec), written);
  }
  // An explicit black first entry is a colour like any other.
  ASSERT_EQ(Read("{\\rtf1{\\colortbl\\red0\\green0\\blue0;}a{\\highlight0 b}}"), 0);
  EXPECT_EQ(painted(1), 0x000000u);
  // No highlight is the background of plain text, so it writes no run of its own.
  ASSERT_EQ(Read("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}\\b{\\highlight0 a} b}"), 0);
  const std::string written = WrittenRTF(rec);
  // The a and the rest must share one bold group; a stored difference in background would split
  // them into two.
  EXPECT_NE(written.find("{\\b a b}"), std::string::npos) << written;
  ASSERT_EQ(Read(written), 0);
  EXPECT_EQ(WrittenRTF(rec), written);
}

// ASCII inside a Mac script's text stays in that script's run, whether it came as the stand-in
// for a character no script holds or as text of the script's own, and a round trip keeps it there.
TEST_F(RTFReaderTest, ASCIIInsideScriptTextKeepsItsScriptThroughRoundTrips) {
  const auto encodingAt = [this](SInt32 offset) {
    // The starting value is Mac Roman, so a failed lookup looks like text outside the script.
    UInt32 encoding = kTextEncodingMacRoman;
    EXPECT_EQ(_TXFontFamilyToTextEncoding(At<SInt16>(offset, fourcc("font")), &encoding), noErr);
    return encoding;
  };
  // Code page 10001 is Mac Japanese. The first document mixes one of its single-byte letters with
  // U+1234, the second U+65E5 with U+1234 and a plain ASCII letter.
  for (const std::string_view rtf : {"{\\rtf1\\mac\\ansicpg10001 \\'b7\\u4660\\'3f}",
                                     "{\\rtf1\\mac\\ansicpg10001 \\u26085\\u4660? a}"}) {
    ASSERT_EQ(Read(rtf), 0) << rtf;
    // Without the Japanese script the text falls back to a Roman font, and there is no script run
    // to follow.
    if (encodingAt(0) == kTextEncodingMacRoman) GTEST_SKIP() << "no Japanese script is enabled";
    const std::string text = rec.text();
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(rec.text(), text) << rtf;
      // The loop goes by bytes, so both halves of a two-byte character are checked as well as the
      // ASCII between.
      for (SInt32 offset = 0; offset < SInt32(text.size()); ++offset)
        EXPECT_EQ(encodingAt(offset), encodingAt(0)) << rtf << " offset " << offset << " round " << round;
      const std::string written = WrittenRTF(rec);
      ASSERT_EQ(Read(written), 0);
      EXPECT_EQ(WrittenRTF(rec), written) << rtf;
    }
  }
}

TEST_F(RTFReaderTest, ParagraphPropertiesAndLanguages) {
  // Measures are in twips, 20 to the point: \ri720 is 36 points, \fi-360 is -18 and \sb240 is 12.
  // The paragraphs begin at offsets 0, 2 and 4, since each \par adds one return.
  ASSERT_EQ(Read("{\\rtf1 {\\pard\\qc\\li-20\\fi-360\\ri720\\sl360\\sb240\\lang1033 a\\par}"
                 "{\\pard\\qj\\sl240\\slmult1\\brdrb\\brdrth\\lang9 b\\par}{\\pard\\sl360\\slmult0\\lang3079 c}}"),
            0);
  EXPECT_EQ(At<OSType>(0, fourcc("pjst")), fourcc("cent"));
  EXPECT_EQ(At<Fixed>(0, fourcc("lein")), 0) << "a negative left indent is 0";
  EXPECT_EQ(At<Fixed>(0, fourcc("fidt")), -IntToFixed(18)) << "hanging indents stay";
  EXPECT_EQ(At<Fixed>(0, fourcc("riin")), IntToFixed(36));
  // The attribute holds the space beyond a single line of 240: 360 / 240 - 1 is one half. The last
  // paragraph has the same \sl360 but with \slmult0, and is expected to get none.
  EXPECT_EQ(At<Fixed>(0, fourcc("ledg")), kFixedOne / 2);
  EXPECT_EQ(At<Fixed>(0, fourcc("spbe")), IntToFixed(12));
  EXPECT_EQ(At<OSType>(2, fourcc("pjst")), fourcc("full"));
  EXPECT_EQ(At<Fixed>(2, fourcc("ledg")), 0);
  EXPECT_EQ(At<OSType>(2, fourcc("BBRD")), fourcc("THKL"));
  EXPECT_EQ(At<Fixed>(4, fourcc("ledg")), 0);
  std::array<char, 32> language{};
  for (auto [offset, locale] : {std::pair<SInt32, const char*>{0, "en_US"}, {2, "en"}, {4, "de_AT"}}) {
    // The attribute is read into the whole 32-byte array and then compared as a C string.
    ASSERT_EQ(TXGetOneAttribute(offset, fourcc("lang"), language.data(), 32, rec), noErr);
    EXPECT_STREQ(language.data(), locale);
  }
  // Measures beyond the 16.16 range stop at its ends instead of wrapping round.
  ASSERT_EQ(Read("{\\rtf1\\li-999999994\\ri999999999 x}"), 0);
  EXPECT_EQ(At<Fixed>(0, fourcc("lein")), 0);
  // 999999999 twips are about 50 million points, far beyond the 32767 that the whole part of a
  // Fixed can hold. The left indent ends at 0 because negative ones are raised to it.
  EXPECT_EQ(At<Fixed>(0, fourcc("riin")), Fixed(0x7FFFFFFF));
}

// Lines are never set tighter than single, so a spacing below it reads as single: a value the
// writer leaves out would split paragraphs that its output joins again.
TEST_F(RTFReaderTest, LineSpacingBelowSingleIsSingle) {
  // Against a single line of 240, the values 3 and 120 are too small and give no extra space. -360
  // counts by its size, one and a half lines, and leaves one half extra. The paragraphs start at
  // offsets 0, 2, 4 and 6.
  ASSERT_EQ(Read("{\\rtf1{\\pard a\\par}{\\pard\\sl-3 b\\par}{\\pard\\f1\\sl120 c\\par}{\\pard\\sl-360 d}}"), 0);
  for (SInt32 offset : {0, 2, 4}) EXPECT_EQ(At<Fixed>(offset, fourcc("ledg")), 0) << offset;
  EXPECT_EQ(At<Fixed>(6, fourcc("ledg")), kFixedOne / 2);
  const std::string written = WrittenRTF(rec);
  ASSERT_EQ(Read(written), 0);
  EXPECT_EQ(WrittenRTF(rec), written);
}

TEST_F(RTFReaderTest, DocumentSettings) {
  // Twips again: a margin of 720 is 36 points, a gutter of 360 is 18 and a tab of 1440 is 72.
  ASSERT_EQ(Read("{\\rtf1\\paperw12240\\paperh15840\\margl720\\gutter360\\pgnstart4\\deftab1440\\notabind"
                 "{\\info{\\title A title}{\\*\\company Acme}}{\\*\\macprintrecord 01FE}x}"),
            0);
  RTFPageRecord page{};
  ASSERT_EQ(TXGetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page, nullptr, &page, rec), noErr);
  EXPECT_EQ(page.leftMargin, IntToFixed(36));
  EXPECT_EQ(page.gutter, IntToFixed(18));
  EXPECT_EQ(page.firstPage, 4);
  EXPECT_EQ(TXGetTabSize(rec), 72);
  EXPECT_EQ(TXFeatureFlag(28, 3, rec), 1);
  char title[16] = {};
  SInt32 size = 0;
  ASSERT_EQ(TXGetProperty(kRTFInfoOwner, fourcc("Titl"), 16, &size, title, rec), noErr);
  // The string is built from the returned size, because the buffer is used again and a shorter
  // value such as "Acme" can leave the end of "A title" behind it.
  EXPECT_EQ(std::string(title, std::size_t(size)), "A title");
  ASSERT_EQ(TXGetProperty(kRTFInfoOwner, fourcc("Cmpy"), 16, &size, title, rec), noErr);
  EXPECT_EQ(std::string(title, std::size_t(size)), "Acme");
  ASSERT_EQ(TXGetProperty(kRTFInfoOwner, kRTFPrintRecordTag, 16, &size, title, rec), noErr);
  // The print record is written as hex digits and stored as bytes: 01FE becomes two of them.
  EXPECT_EQ(std::string(title, std::size_t(size)), "\x01\xFE");
  // The title, the company and the print record must go to properties and leave nothing in the
  // text.
  EXPECT_EQ(rec.text(), "x");
}

TEST_F(RTFReaderTest, KnowsItsWordsAndTheLanguagesBack) {
  // The count is exact, so adding or removing a keyword means changing it here too.
  EXPECT_EQ(RTFKeywordCount(), 181u);
  // Lookup respects case, which is why \Par in the text cases above is skipped as unknown.
  EXPECT_EQ(FindRTFKeyword("Par"), nullptr);
  // The low ten bits of an id name the language and the bits above them the region: 1033 is 1 <<
  // 10 | 9, 3079 is 3 << 10 | 7. A region that is not known, such as 30 with language 9, falls
  // back to the bare "en", and an unknown language gives an empty string.
  for (auto [id, locale] : {std::pair<UInt16, const char*>{1033, "en_US"}, {9, "en"}, {3079, "de_AT"},
                            {2068, "no-nyn_NO"}, {0, ""}, {122, ""}, {(30 << 10) | 9, "en"}}) {
    EXPECT_EQ(MapWindowsLangIDToMacLocaleString(id), locale) << id;
  }
}

}  // namespace
