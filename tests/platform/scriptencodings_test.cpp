// Script encodings: every mapped code of the tables both ways, two-byte characters cut short or
// left undefined, offsets inside them, and the run converter choosing a script encoding.
#include "platform/core/bigendian.h"
#include "platform/core/scriptcharacters.h"
#include "platform/core/textencoding.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

UnicodeMapping mapping(TextEncoding other) {
  return UnicodeMapping{CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicode16BitFormat), other,
                        kUnicodeUseLatestMapping};
}

std::string utf16(std::u16string_view units) {
  std::string bytes;
  for (char16_t u : units) appendbe16(&bytes, u);
  return bytes;
}

std::string bytesOf(UInt16 code) {
  return code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)} : std::string(1, char(code));
}

// Both converters of one encoding, disposed of at the end of the scope.
struct Converters {
  explicit Converters(TextEncoding encoding) {
    const UnicodeMapping m = mapping(encoding);
    EXPECT_EQ(CreateTextToUnicodeInfo(&m, &toUnicode), noErr);
    EXPECT_EQ(CreateUnicodeToTextInfo(&m, &toText), noErr);
  }
  ~Converters() {
    DisposeTextToUnicodeInfo(&toUnicode);
    DisposeUnicodeToTextInfo(&toText);
  }
  OSStatus decode(const std::string& text, std::string* out, ByteCount* read = nullptr) const {
    out->assign(32 + 12 * text.size(), '\0');
    ByteCount used = 0, written = 0;
    const OSStatus status = ConvertFromTextToUnicode(toUnicode, ByteCount(text.size()), text.data(),
                                                     kUnicodeUseFallbacksMask, 0, nullptr, nullptr, nullptr,
                                                     ByteCount(out->size()), &used, &written, out->data());
    out->resize(written);
    if (read) *read = used;
    return status;
  }
  OSStatus encode(const std::string& unicode, std::string* out) const {
    out->assign(16 + unicode.size(), '\0');
    ByteCount read = 0, written = 0;
    const OSStatus status = ConvertFromUnicodeToText(toText, ByteCount(unicode.size()), unicode.data(), 0, 0, nullptr,
                                                     nullptr, nullptr, ByteCount(out->size()), &read, &written,
                                                     out->data());
    out->resize(written);
    return status;
  }
  TextToUnicodeInfo toUnicode = nullptr;
  UnicodeToTextInfo toText = nullptr;
};

// The maps back from Unicode are built on first use: threads that ask at once all wait for the
// whole map, none reads one half built.
TEST(ScriptEncodings, FirstLookupsFromManyThreadsAllFindTheCharacter) {
  for (const ScriptTable& table : kScriptTables) {
    const ScriptCharacter& last = table.characters.back();
    std::vector<int> found(8, -2);
    std::vector<std::thread> threads;
    for (int& each : found)
      threads.emplace_back([&table, &last, &each] { each = ScriptCodeOfCharacter(table, last.unit); });
    for (std::thread& thread : threads) thread.join();
    for (int code : found) EXPECT_GE(code, 0) << "encoding " << table.base;
  }
}

TEST(ScriptEncodings, EveryMappedCodeRoundTrips) {
  for (const ScriptTable& table : kScriptTables) {
    SCOPED_TRACE(table.base);
    const Converters converters(table.base);
    const auto check = [&](UInt16 code, std::u16string_view units) {
      std::string unicode, back;
      ASSERT_EQ(converters.decode(bytesOf(code), &unicode), noErr) << std::hex << code;
      ASSERT_EQ(unicode, utf16(units)) << std::hex << code;
      ASSERT_EQ(converters.encode(unicode, &back), noErr) << std::hex << code;
      ASSERT_EQ(back, bytesOf(code)) << std::hex << code;
    };
    for (const ScriptCharacter& c : table.characters) check(c.code, std::u16string(1, c.unit));
    for (const ScriptSequence& s : table.sequences) {
      std::u16string units(s.units.begin(), s.units.end());
      check(s.code, units.substr(0, units.find_last_not_of(u'\0') + 1));
    }
  }
}

// Hebrew's left-to-right forms of ASCII read as ASCII, and ASCII is still written in its
// right-to-left forms, as text of the script always was.
TEST(ScriptEncodings, HebrewReadsTheLeftToRightFormsOfASCII) {
  const Converters hebrew(kTextEncodingMacHebrew);
  std::string unicode, bytes;
  EXPECT_EQ(hebrew.decode("a 1?[}\xF9", &unicode), noErr);
  EXPECT_EQ(unicode, utf16(u"a 1?[}\u05E9"));
  EXPECT_EQ(hebrew.encode(utf16(u" 1?[}"), &bytes), noErr);
  EXPECT_EQ(bytes, "\xA0\xB1\xBF\xFE\xFB");
}

// A mark after a letter the encoding holds whole leaves the letter whole: shin with its sin dot,
// then rafe, is written as those two codes, not as a bare shin, the rafe and a "?" for the dot.
TEST(ScriptEncodings, ALetterHeldWholeStaysWholeBeforeAMark) {
  const Converters hebrew(kTextEncodingMacHebrew);
  std::string bytes;
  EXPECT_EQ(hebrew.encode(utf16(u"\uFB2B\u05BF"), &bytes), noErr);
  EXPECT_EQ(bytes, "\xD7\xD8");
  // Marks that join their letter still do.
  const Converters roman(kTextEncodingMacRoman);
  EXPECT_EQ(roman.encode(utf16(u"e\u0301"), &bytes), noErr);
  EXPECT_EQ(bytes, "\x8E");
}

// A presentation hint that no code of the target holds with its character is left out, in an
// encoding that holds the variant under another code and in one without variants.
TEST(ScriptEncodings, AHintWithoutItsVariantIsLeftOut) {
  for (const auto& [encoding, expected] :
       {std::pair{kTextEncodingMacRoman, "\xA8"}, std::pair{kTextEncodingMacSymbol, "\xD2"}}) {
    const Converters converters(encoding);
    std::string bytes;
    EXPECT_EQ(converters.encode(utf16(u"\u00AE\uF87F"), &bytes), noErr) << encoding;
    EXPECT_EQ(bytes, expected) << encoding;
  }
}

TEST(ScriptEncodings, TwoByteCharactersCutShortOrUndefined) {
  const Converters japanese(kTextEncodingMacJapanese);
  struct Case {
    std::string text;
    std::u16string expected;
    OSStatus status;
    ByteCount read;
  };
  const Case cases[] = {
      {"a\x82\xA0", u"a\u3042", noErr, 3},
      {"a\x82", u"a", kTECPartialCharErr, 1},              // the lead byte waits for its trail byte
      {"\x81\x7F" "b", u"\uFFFD" "b", kTECUsedFallbacksStatus, 3},  // an undefined pair is one character
  };
  for (const Case& c : cases) {
    std::string out;
    ByteCount read = 0;
    EXPECT_EQ(japanese.decode(c.text, &out, &read), c.status);
    EXPECT_EQ(out, utf16(c.expected));
    EXPECT_EQ(read, c.read);
  }
  std::string bytes;
  EXPECT_EQ(japanese.encode(utf16(u"\u3042\u3044\u3046\u611B"), &bytes), noErr);
  EXPECT_EQ(bytes, "\x82\xA0\x82\xA2\x82\xA4\x88\xA4");
  const Converters korean(kTextEncodingMacKorean);
  EXPECT_EQ(korean.encode(utf16(u"\uD55C "), &bytes), noErr);
  EXPECT_EQ(bytes, "\xC7\xD1 ");
  EXPECT_EQ(japanese.encode(utf16(u"\u05D0"), &bytes), kTECUnmappableElementErr);
}

TEST(ScriptEncodings, OffsetsInsideATwoByteCharacterGiveItsStart) {
  const Converters japanese(kTextEncodingMacJapanese);
  const std::string text = "a\x82\xA0" "b";
  const ByteOffset offsets[] = {1, 2, 3, 4};
  ByteOffset out[4] = {};
  ItemCount converted = 0;
  ByteCount read = 0, written = 0;
  char buffer[16];
  ASSERT_EQ(ConvertFromTextToUnicode(japanese.toUnicode, 4, text.data(), 0, 4, offsets, &converted, out, 16, &read,
                                     &written, buffer),
            noErr);
  EXPECT_EQ(converted, 4u);
  EXPECT_EQ(out[0], 2u);
  EXPECT_EQ(out[1], 2u);
  EXPECT_EQ(out[2], 4u);
  EXPECT_EQ(out[3], 6u);
}

TEST(ScriptEncodings, TheRunConverterTakesTheFirstScriptThatHoldsACharacter) {
  const UnicodeMapping mappings[] = {mapping(kTextEncodingMacRoman), mapping(kTextEncodingMacHebrew),
                                     mapping(kTextEncodingMacJapanese)};
  UnicodeToTextRunInfo info = nullptr;
  ASSERT_EQ(CreateUnicodeToTextRunInfo(3, mappings, &info), noErr);
  const std::string source = utf16(u"a\u05D0\u3042");
  char out[16];
  TextEncodingRun runs[4];
  ItemCount runCount = 0;
  ByteCount read = 0, written = 0;
  ASSERT_EQ(ConvertFromUnicodeToTextRun(info, ByteCount(source.size()), source.data(), 0, 0, nullptr, nullptr,
                                        nullptr, 16, &read, &written, out, 4, &runCount, runs),
            noErr);
  EXPECT_EQ(std::string(out, written), "a\xE0\x82\xA0");
  ASSERT_EQ(runCount, 3u);
  EXPECT_EQ(runs[1].offset, 1u);
  EXPECT_EQ(runs[1].textEncoding, kTextEncodingMacHebrew);
  EXPECT_EQ(runs[2].offset, 2u);
  EXPECT_EQ(runs[2].textEncoding, kTextEncodingMacJapanese);
  DisposeUnicodeToTextRunInfo(&info);
}

// Whether the run converter holds a character is what converting it alone without fallbacks finds.
TEST(ScriptEncodings, TheRunConverterHoldsWhatItsConversionTakes) {
  const UnicodeMapping mappings[] = {mapping(kTextEncodingMacRoman), mapping(kTextEncodingMacHebrew)};
  UnicodeToTextRunInfo info = nullptr;
  ASSERT_EQ(CreateUnicodeToTextRunInfo(2, mappings, &info), noErr);
  const std::pair<std::u16string, bool> cases[] = {{u"a", true},       {u"\u05D0", true},     {u"\u3042", false},
                                                   {u"\u1234", false}, {u"\U0001F600", false}, {u"\xD800", false}};
  for (const auto& [units, held] : cases) {
    const std::string source = utf16(units);
    char out[16];
    TextEncodingRun runs[4];
    ItemCount runCount = 0;
    ByteCount read = 0, written = 0;
    const OSStatus converted = ConvertFromUnicodeToTextRun(info, ByteCount(source.size()), source.data(), 0, 0, nullptr,
                                                           nullptr, nullptr, 16, &read, &written, out, 4, &runCount, runs);
    EXPECT_EQ(converted != kTECUnmappableElementErr, held) << int(units[0]);
    EXPECT_EQ(UnicodeToTextRunInfoHolds(info, units.data(), units.size()), held) << int(units[0]);
  }
  DisposeUnicodeToTextRunInfo(&info);
}

// Text converted in pieces, because the output filled, is in the runs the whole text is in: the
// character after a full output goes on in the run before it (a kanji, then a character no script
// holds, then a letter both scripts hold: all in the Japanese run).
TEST(ScriptEncodings, TheRunConverterGoesOnInItsRunAfterAFullOutput) {
  const UnicodeMapping mappings[] = {mapping(kTextEncodingMacRoman), mapping(kTextEncodingMacJapanese)};
  const std::string source = utf16(u"\u65E5\u1234a");
  const OptionBits flags = kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask | kUnicodeTextRunMask;
  // The bytes and each byte's encoding, converted with the output room given for each call.
  const auto converted = [&](ByteCount room) {
    UnicodeToTextRunInfo info = nullptr;
    EXPECT_EQ(CreateUnicodeToTextRunInfo(2, mappings, &info), noErr);
    std::string bytes;
    std::vector<TextEncoding> encodings;
    for (ByteCount done = 0; done < source.size();) {
      char out[16];
      TextEncodingRun runs[4];
      ItemCount runCount = 0;
      ByteCount read = 0, written = 0;
      const OSStatus status =
          ConvertFromUnicodeToTextRun(info, ByteCount(source.size()) - done, source.data() + done, flags, 0, nullptr,
                                      nullptr, nullptr, room, &read, &written, out, 4, &runCount, runs);
      EXPECT_TRUE(status == kTECUsedFallbacksStatus || status == kTECOutputBufferFullStatus) << status;
      for (ByteCount i = 0; i < written; ++i) {
        ItemCount run = 0;
        while (run + 1 < runCount && runs[run + 1].offset <= i) ++run;
        encodings.push_back(runs[run].textEncoding);
      }
      bytes.append(out, written);
      done += read;
      if (read == 0) break;
    }
    DisposeUnicodeToTextRunInfo(&info);
    return std::make_pair(bytes, encodings);
  };
  const auto whole = converted(16);
  EXPECT_EQ(whole.first, "\x93\xFA?a");
  EXPECT_EQ(whole.second, std::vector<TextEncoding>(4, kTextEncodingMacJapanese));
  EXPECT_EQ(converted(2), whole);
}

}  // namespace
