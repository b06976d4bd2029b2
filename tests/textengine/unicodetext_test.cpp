// Styled text as Unicode and back: the exported bytes, run offsets moved with the text, styled
// and multi-script conversion to 8-bit text, and the encodings of font families.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/txfonts.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

class UnicodeText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  std::string exported(std::string_view text, TextEncodingFormat format, UInt32 options = 0) {
    rec_.setText(text);
    Handle out = NewHandle(0);
    EXPECT_EQ(TXGetTextRangeAsUnicode(0, SInt32(text.size()), out, nullptr, nullptr, 0, format, options, rec_), noErr);
    std::string bytes = HandleBytes(out);
    DisposeHandle(out);
    return bytes;
  }
  CurrentWorld world_;
  TestRecord rec_;
};

std::string utf16(std::u16string_view units) {
  std::string bytes;
  for (char16_t u : units) appendbe16(&bytes, u);
  return bytes;
}

// Hebrew and Japanese are enabled by the fonts installed (scripts/install-deps installs them).
bool scriptenabled(ScriptCode script) {
  const std::vector<ScriptCode> enabled = _TXEnabledScripts();
  return std::find(enabled.begin(), enabled.end(), script) != enabled.end();
}

TEST_F(UnicodeText, ExportsTheEngineCharactersInTheirUnicodeForms) {
  struct Case {
    const char* what;
    std::string text;
    TextEncodingFormat format;
    UInt32 options;
    std::string expected;
  };
  const Case cases[] = {
      {"utxt", "a\rb", kUnicode16BitFormat, 0, Fixture("utxt_a_return_b.bin")},
      {"UTF8", "a\rb", kUnicodeUTF8Format, 0, Fixture("utf8_a_return_b.bin")},
      {"utxt with a mark", "a\rb", kUnicode16BitFormat, 0x200, Fixture("utxt_bom.bin")},
      {"utxt little-endian", "a\rb", kUnicode16BitFormat, 0x600, Fixture("utxt_bom_little_endian.bin")},
      {"UTF8 with a mark", "a\rb", kUnicodeUTF8Format, 0x200, "\xEF\xBB\xBF" "a\rb"},
      {"object in utxt", "a\x01", kUnicode16BitFormat, 0, utf16(u"a\uFFFC")},
      {"object in UTF8", "a\x01", kUnicodeUTF8Format, 0, "a\x01"},
      {"line feed stays", "\n", kUnicode16BitFormat, 0, utf16(u"\n")},
      {"Mac Roman letters", "\x8E\xAA", kUnicode16BitFormat, 0, utf16(u"\u00E9\u2122")},
      {"Mac Roman in UTF8", "\x8E", kUnicodeUTF8Format, 0, "\xC3\xA9"},
      {"more than twice as long", "\xAA\xAA\xAA", kUnicodeUTF8Format, 0, "\xE2\x84\xA2\xE2\x84\xA2\xE2\x84\xA2"},
  };
  for (const Case& c : cases) EXPECT_EQ(exported(c.text, c.format, c.options), c.expected) << c.what;
}

TEST_F(UnicodeText, RunOffsetsMoveToUnicodeBytes) {
  rec_.setText("abc\rdef");
  const TXStyleAttributes other = PlainStyle(20);
  ASSERT_EQ(_TXSetStyleRange(3, 7, kTXCopyFont, &other, rec_), noErr);
  TXRuler centred{};
  centred.alignment = 1;
  ASSERT_EQ(_TXSetRulerRange(4, 5, 0x6FF, &centred, rec_), noErr);
  struct Case {
    TextEncodingFormat format;
    UInt32 options;
    SInt32 styleRun, paragraph;
  };
  for (const Case& c : {Case{kUnicode16BitFormat, 0, 6, 8}, Case{kUnicode16BitFormat, 0x200, 8, 10},
                        Case{kUnicodeUTF8Format, 0, 3, 4}, Case{kUnicodeUTF8Format, 0x200, 6, 7}}) {
    Handle charRuns = NewHandle(0), paraRuns = NewHandle(0), out = NewHandle(0);
    ASSERT_EQ(_TXBuildCharFormatScrap(0, 7, charRuns, rec_), noErr);
    ASSERT_EQ(_TXBuildParaFormatScrap(0, 7, paraRuns, rec_), noErr);
    ASSERT_EQ(TXGetTextRangeAsUnicode(0, 7, out, charRuns, paraRuns, 0, c.format, c.options, rec_), noErr);
    const SInt32 mark = (c.options & 0x200) ? (c.format == kUnicodeUTF8Format ? 3 : 2) : 0;
    EXPECT_EQ(getbe32s(*charRuns), mark);
    EXPECT_EQ(getbe32s(*charRuns + 8), c.styleRun);
    EXPECT_EQ(getbe32s(*paraRuns + 8), c.paragraph);
    DisposeHandle(charRuns);
    DisposeHandle(paraRuns);
    DisposeHandle(out);
  }
  // Offsets found after the output had to grow: "\xAA" takes three bytes in UTF-8.
  rec_.setText("\xAA\xAA\xAA\xAA\xAA" "a\rb");
  ASSERT_EQ(_TXSetStyleRange(4, 8, kTXCopyFont, &other, rec_), noErr);
  ASSERT_EQ(_TXSetRulerRange(7, 8, 0x6FF, &centred, rec_), noErr);
  Handle charRuns = NewHandle(0), paraRuns = NewHandle(0);
  ASSERT_EQ(_TXBuildCharFormatScrap(0, 8, charRuns, rec_), noErr);
  ASSERT_EQ(_TXBuildParaFormatScrap(0, 8, paraRuns, rec_), noErr);
  Handle out = NewHandle(0);
  ASSERT_EQ(TXGetTextRangeAsUnicode(0, 8, out, charRuns, paraRuns, 0, kUnicodeUTF8Format, 0, rec_), noErr);
  EXPECT_EQ(GetHandleSize(out), 18);
  EXPECT_EQ(getbe32s(*charRuns + 8), 12);
  EXPECT_EQ(getbe32s(*paraRuns + 8), 17);
  DisposeHandle(charRuns);
  DisposeHandle(paraRuns);
  EXPECT_EQ(TXGetTextRangeAsUnicode(5, 2, out, nullptr, nullptr, 0, 0, 0, rec_), paramErr);
  EXPECT_EQ(TXGetTextRangeAsUnicode(0, 2, nullptr, nullptr, nullptr, 0, 0, 0, rec_), nilHandleErr);
  DisposeHandle(out);
}

// A right-to-left character that no encoding holds is a "?" with its neighbours' direction: it
// opens no Hebrew run alone or after Roman text, and goes on in a Hebrew run after Hebrew.
TEST_F(UnicodeText, ARightToLeftCharacterNoEncodingHoldsTakesItsNeighboursDirection) {
  if (!scriptenabled(smHebrew)) GTEST_SKIP() << "needs a font with Hebrew letters (fonts-dejavu-core)";
  for (const auto& [text, bytes, encoding] : {std::tuple{u"\uFC9A", "?", UInt32(kTextEncodingMacRoman)},
                                              std::tuple{u"a\uFC9A", "a?", UInt32(kTextEncodingMacRoman)},
                                              std::tuple{u"\u05D0\uFC9A", "\xE0?", UInt32(kTextEncodingMacHebrew)}}) {
    const std::string unicode = utf16(text);
    Handle out = NewHandle(0), runs = NewHandle(0);
    ASSERT_EQ(_TXConvertUnicodeToMultiScriptText(unicode.data(), SInt32(unicode.size() / 2), out, runs), noErr);
    EXPECT_EQ(HandleBytes(out), bytes);
    ASSERT_EQ(GetHandleSize(runs), Size(sizeof(TXEncodingRun))) << bytes;
    EXPECT_EQ(reinterpret_cast<const TXEncodingRun*>(*runs)->encoding, encoding) << bytes;
    DisposeHandle(out);
    DisposeHandle(runs);
  }
}

// The engine reads its own Unicode back (its clipboard text, a text file it exported): a code that
// Unicode holds only as a character with a variant hint comes back as itself, not as the plain
// character's code, because the export keeps the hint.
TEST_F(UnicodeText, AVariantCodeComesBackFromTheUnicodeOfIt) {
  if (!scriptenabled(smJapanese)) GTEST_SKIP() << "needs a font with Japanese letters (fonts-noto-cjk)";
  rec_.setText("\x86\x45");
  TXStyleAttributes japanese{};
  japanese.tsFont = SInt16(GetScriptVariable(smJapanese, smScriptAppFond));
  ASSERT_EQ(_TXSetStyleRange(0, 2, kTXCopyFont, &japanese, rec_), noErr);
  Handle unicode = NewHandle(0), bytes = NewHandle(0), runs = NewHandle(0);
  ASSERT_EQ(TXGetTextRangeAsUnicode(0, 2, unicode, nullptr, nullptr, 0, kUnicode16BitFormat, 0, rec_), noErr);
  EXPECT_EQ(HandleBytes(unicode), utf16(u"\uFF4D\uF87F"));
  ASSERT_EQ(_TXConvertUnicodeToMultiScriptText(*unicode, SInt32(GetHandleSize(unicode) / 2), bytes, runs), noErr);
  EXPECT_EQ(HandleBytes(bytes), "\x86\x45");
  const std::string plain = utf16(u"\uFF4D");
  ASSERT_EQ(_TXConvertUnicodeToMultiScriptText(plain.data(), 1, bytes, runs), noErr);
  EXPECT_EQ(HandleBytes(bytes), "\x82\x8D") << "without its hint the character is another code";
  DisposeHandle(unicode);
  DisposeHandle(bytes);
  DisposeHandle(runs);
}

TEST(StyledUnicode, ConvertsRunByRunInTheStylesEncodings) {
  TXStyleAttributes roman{}, symbol{};
  symbol.tsEncoding = 33;
  Handle styles = NewHandleClear(2 * sizeof(TXStyleAttributes));
  reinterpret_cast<TXStyleAttributes*>(*styles)[0] = roman;
  reinterpret_cast<TXStyleAttributes*>(*styles)[1] = symbol;
  // "e" with a combining acute, the object character, a paragraph separator, an ideograph; then
  // alpha in the symbol run; then text whose style index (7) has no style.
  const std::string text = utf16(u"e\u0301\uFFFC\u2029\u4E00\u03B1\u00E9");
  Handle charRuns = BytesHandle(RunScrap({{0, 0}, {10, 1}, {12, 7}}));
  Handle paraRuns = BytesHandle(RunScrap({{0, 0}, {8, 0}}));
  Handle out = NewHandle(0);
  ASSERT_EQ(_TXConvertStyledUnicode(text.data(), SInt32(text.size()), 0x100, charRuns, paraRuns, styles, out), noErr);
  EXPECT_EQ(HandleBytes(out), "\x8E\x01\r?a\x8E");
  EXPECT_EQ(HandleBytes(charRuns), RunScrap({{0, 0}, {4, 1}, {5, 7}}));
  EXPECT_EQ(HandleBytes(paraRuns), RunScrap({{0, 0}, {3, 0}}));
  DisposeHandle(out);
  DisposeHandle(charRuns);
  DisposeHandle(paraRuns);
  DisposeHandle(styles);
}

// The installed fonts enable Japanese (fonts-noto-cjk), whose encoding takes the ideograph.
TEST_F(UnicodeText, MultiScriptTextTakesAnEncodingThatHoldsEachCharacter) {
  if (!scriptenabled(smJapanese)) GTEST_SKIP() << "needs a font with Japanese letters (fonts-noto-cjk)";
  const std::string text = utf16(u"ab\u03B1\u03B2c\u4E00\U0001F600");
  Handle out = NewHandle(0), runs = NewHandle(0);
  ASSERT_EQ(_TXConvertUnicodeToMultiScriptText(text.data(), SInt32(text.size() / 2), out, runs), noErr);
  EXPECT_EQ(HandleBytes(out), "ababc\x88\xEA?");
  ASSERT_EQ(GetHandleSize(runs), Size(4 * sizeof(TXEncodingRun)));
  const auto* r = reinterpret_cast<const TXEncodingRun*>(*runs);
  EXPECT_EQ(r[0].offset, 0);
  EXPECT_EQ(r[0].encoding, 0u);
  EXPECT_EQ(r[1].offset, 2);
  EXPECT_EQ(r[1].encoding, 33u);
  EXPECT_EQ(r[2].offset, 4);  // c is not in the symbol encoding
  EXPECT_EQ(r[2].encoding, 0u);
  EXPECT_EQ(r[3].offset, 5);
  EXPECT_EQ(r[3].encoding, UInt32(kTextEncodingMacJapanese));
  EXPECT_EQ(_TXConvertUnicodeToMultiScriptText(text.data(), 1, nullptr, runs), nilHandleErr);
  DisposeHandle(out);
  DisposeHandle(runs);
}

// The installed fonts enable Hebrew too: a run's encoding follows the direction its characters
// run in, so Roman letters after Hebrew ones, and the space between, go back to Mac Roman while
// the space between two Hebrew words stays in the Hebrew run.
TEST_F(UnicodeText, MultiScriptRunsFollowTheDirectionOfTheirCharacters) {
  if (!scriptenabled(smHebrew)) GTEST_SKIP() << "needs a font with Hebrew letters (fonts-dejavu-core)";
  constexpr UInt32 kHebrew = kTextEncodingMacHebrew;
  const struct {
    std::u16string text;
    std::vector<std::pair<SInt32, UInt32>> runs;  // start, encoding
  } cases[] = {
      {u"abc שלום def", {{0, 0}, {4, kHebrew}, {8, 0}}},
      {u"שלום עולם", {{0, kHebrew}}},
  };
  for (const auto& c : cases) {
    const std::string text = utf16(c.text);
    Handle out = NewHandle(0), runs = NewHandle(0);
    ASSERT_EQ(_TXConvertUnicodeToMultiScriptText(text.data(), SInt32(text.size() / 2), out, runs), noErr);
    std::vector<std::pair<SInt32, UInt32>> got;
    const auto* r = reinterpret_cast<const TXEncodingRun*>(*runs);
    for (Size i = 0; i < GetHandleSize(runs) / Size(sizeof(TXEncodingRun)); ++i) got.emplace_back(r[i].offset, r[i].encoding);
    EXPECT_EQ(got, c.runs);
    DisposeHandle(out);
    DisposeHandle(runs);
  }
}

TEST(UnicodeFallback, TakesOnlyTheObjectCharacter) {
  struct Case {
    std::string source;
    ByteCount room;
    OSStatus result;
    ByteCount read, written;
  };
  for (const Case& c : {Case{utf16(u"\uFFFC"), 4, noErr, 2, 1}, Case{utf16(u"\u4E00"), 4, kTECUnmappableElementErr, 0, 0},
                        Case{utf16(u"\uFFFC\uFFFC"), 4, kTECUnmappableElementErr, 0, 0},
                        Case{utf16(u"\uFFFC"), 0, kTECBufferBelowMinimumSizeErr, 0, 0}}) {
    UInt8 dest[4] = {};
    ByteCount read = 9, written = 9;
    EXPECT_EQ(_TXUnicodeToTextFallbackProc(reinterpret_cast<const UInt8*>(c.source.data()), ByteCount(c.source.size()),
                                           &read, dest, c.room, &written, nullptr, nullptr),
              c.result);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(written, c.written);
    if (c.written) {
      EXPECT_EQ(dest[0], 1);
    }
  }
}

TEST(FontEncodings, ScriptsAndEncodingsOfFamilies) {
  EnsureGuiApplication();
  EXPECT_EQ(_TXFontFamilyToScript(16384), 1);
  EXPECT_EQ(_TXFontFamilyToScript(16383), 0);
  EXPECT_EQ(_TXFontFamilyToScript(32256), 32);
  struct Case {
    SInt16 family;
    UInt32 encoding;
  };
  // Symbol by its name; Geneva from the font manager; families of other scripts from the script.
  for (const Case& c : {Case{23, 33}, Case{3, 0}, Case{1, 0}, Case{16384, 1}, Case{32256, 32}}) {
    UInt32 encoding = 99;
    EXPECT_EQ(_TXFontFamilyToTextEncoding(c.family, &encoding), noErr);
    EXPECT_EQ(encoding, c.encoding) << c.family;
  }
  SInt16 family = 0;
  EXPECT_EQ(_TXTextEncodingToFontFamily(33, &family), noErr);
  EXPECT_EQ(family, 23);
  EXPECT_EQ(_TXTextEncodingToFontFamily(0, &family), noErr);
  EXPECT_EQ(family, 3);
  EXPECT_EQ(_TXTextEncodingToFontFamily(0x100, &family), kTextUnsupportedEncodingErr);
}

}  // namespace
