// Tests of the Mac Roman tables: round trips, known code points, refusals and folding.
#include "platform/core/macroman.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(MacRoman, AllBytesRoundTripThroughUTF8AndUTF16) {
  const std::string bytes = allBytes();
  std::string back;
  ASSERT_TRUE(UTF8ToMacRoman(MacRomanToUTF8(bytes), &back));
  EXPECT_EQ(back, bytes);
  back.clear();
  ASSERT_TRUE(UTF16ToMacRoman(MacRomanToUTF16(bytes), &back));
  EXPECT_EQ(back, bytes);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(MacRomanFromUnicode(UnicodeFromMacRoman(static_cast<unsigned char>(b))), b) << b;
    if (b < 0x80) {
      EXPECT_EQ(UnicodeFromMacRoman(static_cast<unsigned char>(b)), char32_t(b));
    }
  }
}

TEST(MacRoman, HighBytesHaveTheirStandardCharacters) {
  struct Case {
    unsigned char byte;
    char32_t code;
    const char* utf8;
  };
  const Case cases[] = {
      {0x80, 0x00C4, "\u00C4"}, {0x8E, 0x00E9, "\u00E9"}, {0xA5, 0x2022, "\u2022"}, {0xA7, 0x00DF, "\u00DF"},
      {0xAA, 0x2122, "\u2122"}, {0xCA, 0x00A0, "\u00A0"}, {0xD2, 0x201C, "\u201C"}, {0xDB, 0x20AC, "\u20AC"},
      {0xDE, 0xFB01, "\uFB01"}, {0xF0, 0xF8FF, "\uF8FF"}, {0xF5, 0x0131, "\u0131"}, {0xFF, 0x02C7, "\u02C7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeFromMacRoman(c.byte), c.code) << int(c.byte);
    EXPECT_EQ(MacRomanToUTF8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
  }
  EXPECT_EQ(MacRomanToUTF8("caf\x8E"), "caf\u00E9");
}

TEST(MacRoman, UnmappableOrMalformedTextIsRefusedAndLeavesOutputAlone) {
  const std::string refused[] = {
      "abc\u4E2D",        // no such character
      "\U0001F600",       // outside the Basic Multilingual Plane
      "\xC3",             // cut sequence
      "\xC0\x80",         // overlong form of NUL
      "\xED\xA0\x80",     // a surrogate
      "\xFF",             // never a UTF-8 byte
  };
  for (const auto& text : refused) {
    std::string out = "keep";
    EXPECT_FALSE(UTF8ToMacRoman(text, &out)) << text;
    EXPECT_EQ(out, "keep");
  }
  const std::u16string refused16[] = {u"\xD800", u"a\xDC00", u"\U0001F600", u"\u4E2D"};
  for (const auto& text : refused16) {
    std::string out = "keep";
    EXPECT_FALSE(UTF16ToMacRoman(text, &out));
    EXPECT_EQ(out, "keep");
  }
  EXPECT_EQ(UTF8ToMacRomanLossy("a\u4E2Db\xC3" "c\u00E9"), "a?b?c\x8E");
}

TEST(MacRoman, CaseFoldingAndDiacriticStripping) {
  struct Case {
    unsigned char byte, upper, stripped;
  };
  const Case cases[] = {
      {'a', 'A', 'a'},  {'Z', 'Z', 'Z'},   {'1', '1', '1'},   {0x8A, 0x80, 'a'},  // ä
      {0x80, 0x80, 'A'}, {0x8E, 0x83, 'e'}, {0xE9, 0xE9, 'E'}, {0x96, 0x84, 'n'},  // Ä é È ñ
      {0xBE, 0xAE, 0xBE}, {0xCF, 0xCE, 0xCF}, {0xD8, 0xD9, 'y'}, {0xBF, 0xAF, 'o'},  // æ œ ÿ ø
      {0xA7, 0xA7, 0xA7}, {0xF5, 0xF5, 0xF5}, {0xA5, 0xA5, 0xA5},                    // ß ı •
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MacRomanUpper(c.byte), c.upper) << int(c.byte);
    EXPECT_EQ(MacRomanStripDiacritic(c.byte), c.stripped) << int(c.byte);
  }
  // Folding must not depend on the order it is applied in.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(MacRomanUpper(MacRomanStripDiacritic(byte)), MacRomanStripDiacritic(MacRomanUpper(byte))) << b;
  }
}

}  // namespace
