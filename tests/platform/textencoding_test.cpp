// Text encoding converters: the symbol tables, composed characters, fallbacks, full output
// buffers, offsets and the encodings no converter exists for.
#include "platform/core/bigendian.h"
#include "platform/core/textencoding.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Gives the big-endian bytes the converters work on, whatever the byte order of the machine. A
// character outside the basic plane is two units and so takes four bytes.
std::string utf16(std::u16string_view units) {
  std::string bytes;
  for (char16_t u : units) appendbe16(&bytes, u);
  return bytes;
}

// The Unicode side comes first and the other encoding second for both directions; the creating
// call decides which way the text goes.
UnicodeMapping mapping(TextEncoding other, TextEncodingFormat format = kUnicode16BitFormat) {
  return UnicodeMapping{CreateTextEncoding(kTextEncodingUnicodeDefault, 0, format), other, kUnicodeUseLatestMapping};
}

// Converts all of text to Unicode in one call with room enough.
std::string toUnicode(TextEncoding encoding, std::string_view text, TextEncodingFormat format = kUnicode16BitFormat) {
  TextToUnicodeInfo info = nullptr;
  const UnicodeMapping m = mapping(encoding, format);
  EXPECT_EQ(CreateTextToUnicodeInfo(&m, &info), noErr);
  // Eight bytes for each byte of text leave room to spare: the longest result here is Symbol's
  // 0xE2, two UTF-16 units or four bytes.
  std::string out(8 * text.size(), '\0');
  ByteCount read = 0, written = 0;
  // Fallbacks are allowed but noErr is demanded, so a character that needed one fails the test
  // with kTECUsedFallbacksStatus.
  EXPECT_EQ(ConvertFromTextToUnicode(info, ByteCount(text.size()), text.data(), kUnicodeUseFallbacksMask, 0, nullptr,
                                     nullptr, nullptr, ByteCount(out.size()), &read, &written, out.data()),
            noErr);
  DisposeTextToUnicodeInfo(&info);
  out.resize(written);
  return out;
}

TEST(TextEncoding, EncodingValuesHoldBaseVariantAndFormat) {
  // Three different values, so that a part read from the wrong place shows.
  const TextEncoding e = CreateTextEncoding(0x100, 3, 2);
  EXPECT_EQ(GetTextEncodingBase(e), 0x100u);
  EXPECT_EQ(GetTextEncodingVariant(e), 3u);
  EXPECT_EQ(GetTextEncodingFormat(e), 2u);
}

TEST(TextEncoding, ConvertsTheKnownEncodings) {
  EXPECT_EQ(toUnicode(kTextEncodingMacRoman, "a\r\x8E"), utf16(u"a\r\u00E9"));
  EXPECT_EQ(toUnicode(kTextEncodingMacRoman, "\x8E", kUnicodeUTF8Format), "\xC3\xA9");
  // One byte can give two units: 0xE2 becomes the registered sign followed by a hint, U+F87F, that
  // tells this variant apart.
  EXPECT_EQ(toUnicode(kTextEncodingMacSymbol, "a\xE2"), utf16(u"\u03B1\u00AE\uF87F"));
  EXPECT_EQ(toUnicode(kTextEncodingMacDingbats, "\x21"), utf16(u"\u2701"));
  TextToUnicodeInfo info = nullptr;
  const UnicodeMapping other = mapping(4);  // Arabic: no table here
  EXPECT_EQ(CreateTextToUnicodeInfo(&other, &info), kTextUnsupportedEncodingErr);
  UnicodeToTextInfo back = nullptr;
  // UTF-8 is refused as the source of text going back from Unicode, though the other direction
  // accepts it as its target, as the second check above shows.
  const UnicodeMapping utf8 = mapping(0, kUnicodeUTF8Format);
  EXPECT_EQ(CreateUnicodeToTextInfo(&utf8, &back), kTextUnsupportedEncodingErr);
}

TEST(TextEncoding, UnicodeToTextComposesMapsAndFallsBack) {
  UnicodeToTextInfo info = nullptr;
  const UnicodeMapping m = mapping(kTextEncodingMacRoman);
  ASSERT_EQ(CreateUnicodeToTextInfo(&m, &info), noErr);
  struct Case {
    std::u16string text;
    std::string expected;
    OSStatus status;
  };
  // Each lost character gives one "?": the surrogate pair of U+1F600 is one character, so its two
  // units give a single mark. A combining mark that cannot join counts separately.
  const Case cases[] = {
      {u"e\u0301", "\x8E", noErr},                  // composed first
      {u"a\u2029b", "a\rb", noErr},                 // our own paragraph end comes back
      {u"\u4E00x", "?x", kTECUsedFallbacksStatus},  // no fallback routine installed
      {u"\U0001F600", "?", kTECUsedFallbacksStatus},
      {u"\xD800z", "?z", kTECUsedFallbacksStatus},  // a lone surrogate
      {u"A\u030A\u0323", "??", kTECUsedFallbacksStatus},  // the dot goes first: \u1EA0 and the ring
      {u"\u0301e", "?e", kTECUsedFallbacksStatus},        // a mark with no character before it
      {u"\xD800\u0301", "??", kTECUsedFallbacksStatus},  // a lone surrogate keeps its marks
      {u"\uFEFF\u0301", "??", kTECUsedFallbacksStatus},  // U+FEFF before a mark is no byte order mark
  };
  for (const Case& c : cases) {
    const std::string source = utf16(c.text);
    std::string out(16, '\0');
    ByteCount read = 0, written = 0;
    EXPECT_EQ(ConvertFromUnicodeToText(info, ByteCount(source.size()), source.data(), kUnicodeUseFallbacksMask, 0,
                                       nullptr, nullptr, nullptr, 16, &read, &written, out.data()),
              c.status);
    EXPECT_EQ(out.substr(0, written), c.expected);
    // All of the source counts as read even where a fallback stood in for a character.
    EXPECT_EQ(read, source.size());
  }
  DisposeUnicodeToTextInfo(&info);
  // Disposing also clears the caller's handle.
  EXPECT_EQ(info, nullptr);
}

TEST(TextEncoding, SymbolEncodingsConvertBackFromManyThreadsAtOnce) {
  struct Case {
    TextEncoding encoding;
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {{kTextEncodingMacSymbol, u"\u03B1", "a"}, {kTextEncodingMacDingbats, u"\u2701", "\x21"}};
  for (const Case& c : cases) {
    const std::string source = utf16(c.text);
    // Has its full size before any thread starts, so the references the threads hold stay good and
    // each thread writes to a string of its own.
    std::vector<std::string> converted(8);
    std::vector<std::thread> threads;
    for (std::string& out : converted)
      threads.emplace_back([&c, &source, &out] {
        UnicodeToTextInfo info = nullptr;
        const UnicodeMapping m = mapping(c.encoding);
        // A failure leaves the string empty, which the comparison after the joins reports.
        if (CreateUnicodeToTextInfo(&m, &info) != noErr) return;
        out.assign(8, '\0');
        ByteCount read = 0, written = 0;
        ConvertFromUnicodeToText(info, ByteCount(source.size()), source.data(), 0, 0, nullptr, nullptr, nullptr,
                                 ByteCount(out.size()), &read, &written, out.data());
        out.resize(written);
        DisposeUnicodeToTextInfo(&info);
      });
    for (std::thread& thread : threads) thread.join();
    for (const std::string& out : converted) EXPECT_EQ(out, c.expected);
  }
}

// The first call has room for 3 bytes: "a" takes one and the trade mark sign needs three more, so
// it stops after "a" with 1 read, 1 written and just offset 0 converted. The second call starts
// over with room for 8 and gets through.
TEST(TextEncoding, AFullBufferStopsAtAWholeCharacterWithItsOffsets) {
  TextToUnicodeInfo info = nullptr;
  const UnicodeMapping m = mapping(kTextEncodingMacRoman, kUnicodeUTF8Format);
  ASSERT_EQ(CreateTextToUnicodeInfo(&m, &info), noErr);
  // Split because "b" is a hex digit and would otherwise belong to the escape.
  const std::string text = "a\xAA" "b";  // the trade mark sign takes three bytes
  const ByteOffset offsets[] = {0, 1, 2, 3};
  ByteOffset out[4] = {};
  ItemCount converted = 0;
  ByteCount read = 0, written = 0;
  char buffer[8];
  EXPECT_EQ(ConvertFromTextToUnicode(info, 3, text.data(), 0, 4, offsets, &converted, out, 3, &read, &written, buffer),
            kTECOutputBufferFullStatus);
  EXPECT_EQ(read, 1u);
  EXPECT_EQ(written, 1u);
  EXPECT_EQ(converted, 1u);
  EXPECT_EQ(ConvertFromTextToUnicode(info, 3, text.data(), 0, 4, offsets, &converted, out, 8, &read, &written, buffer),
            noErr);
  // Offset 3, the end of the text, counts as well. Source offsets 0, 1, 2 and 3 become 0, 1, 4 and
  // 5, as the sign fills bytes 1 to 3 of the output.
  EXPECT_EQ(converted, 4u);
  EXPECT_EQ(out[1], 1u);
  EXPECT_EQ(out[2], 4u);
  EXPECT_EQ(out[3], 5u);
  DisposeTextToUnicodeInfo(&info);
}

TEST(TextEncoding, ScriptInformationOfEncodings) {
  // Starts at a value the call should not give, so that the check proves it was written.
  TextEncoding encoding = 99;
  EXPECT_EQ(UpgradeScriptInfoToTextEncoding(1, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding), noErr);
  EXPECT_EQ(encoding, 1u);
  EXPECT_EQ(UpgradeScriptInfoToTextEncoding(33, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding),
            paramErr);
  ScriptCode script = -1;
  Str255 name;
  EXPECT_EQ(RevertTextEncodingToScriptInfo(kTextEncodingMacSymbol, &script, nullptr, name), noErr);
  EXPECT_EQ(script, 0);
  // The name is a Pascal string with its length in the first byte. Symbol reverts to script 0, so
  // the name is what tells it apart.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Symbol");
  EXPECT_EQ(RevertTextEncodingToScriptInfo(kTextEncodingMacVT100, &script, nullptr, name), noErr);
  EXPECT_EQ(script, 32);
  EXPECT_EQ(RevertTextEncodingToScriptInfo(0x100, &script, nullptr, name), kTextUnsupportedEncodingErr);
}

}  // namespace
