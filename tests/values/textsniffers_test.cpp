// UTF-8 and UTF-16 sniffing, UTF-16 swaps and property lists turned into XML text.
#include "values/textsniffers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/plist.h"
#include "tests/values/valuetesting.h"

namespace {

using namespace std::string_literals;

TEST(TextSniffers, Utf8AcceptsExactlyTheWellFormedSequences) {
  struct Case {
    std::string bytes;
    int expected;
  } cases[] = {
      {"plain ASCII", 1},
      {"nul\0inside"s, 1},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", 1},
      {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80", 1},
      {"", 0},
      {"\xC0\x80", 0},          // overlong
      {"\xC1\xBF", 0},          // overlong
      {"\xE0\x9F\xBF", 0},      // overlong
      {"\xF0\x8F\xBF\xBF", 0},  // overlong
      {"\xED\xA0\x80", 0},      // an encoded surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\x80", 0},              // a lone continuation byte
      {"ab\xC3", 0},            // cut off by the end
      {"ab\xF0\x9F\x98", 0},
      {"\xE2\x82\x41", 0},      // a continuation byte missing in the middle
  };
  for (const Case& c : cases) {
    Handle h = texthandle(c.bytes);
    EXPECT_EQ(smells_like_utf8(h), c.expected) << testing::PrintToString(c.bytes);
    DisposeHandle(h);
  }
}

TEST(TextSniffers, Utf16FromWhereTheZeroBytesFall) {
  constexpr SInt32 kUntouched = 99;
  struct Case {
    std::string bytes;
    int expected;
    SInt32 order;
  } cases[] = {
      {"\0A\0B"s, 1, kUTF16BigEndianCode},
      {"A\0B\0"s, 1, kUTF16LittleEndianCode},
      {"ABC", 0, kUntouched},
      {"ABCD", 0, kUntouched},  // no zero at all
      {"\0"s, 0, kUntouched},
      {"\0A\0"s, 0, kUntouched},  // odd length
      // U+4E00 among big-endian letters: the stray odd zero follows a byte above 16.
      {"\0A\0B\x4E\0\0C"s, 1, kUTF16BigEndianCode},
      // U+0100 after a letter: the stray zero follows a small byte.
      {"\0A\0B\x01\0\0C"s, 0, kUntouched},
      // The same after a tab (U+0009): forgiven.
      {"\0A\0\x09\x01\0\0C"s, 1, kUTF16BigEndianCode},
      // Too early to tell a stray zero from the other order.
      {"\0A\x4E\0\0B"s, 0, kUntouched},
      // A zero right after a surrogate's high byte counts for nothing.
      {"A\0\xD8\0B\0"s, 1, kUTF16LittleEndianCode},
      // Zeros on both parities in comparable numbers.
      {"A\0B\0\0C\0D"s, 0, kUntouched},
      {"ABCD\0\0"s, 0, kUntouched},
      {"\0\0\0\0"s, 0, kUntouched},
  };
  for (const Case& c : cases) {
    Handle h = texthandle(c.bytes);
    SInt32 order = kUntouched;
    EXPECT_EQ(smells_like_utf16(h, &order), c.expected) << testing::PrintToString(c.bytes);
    EXPECT_EQ(order, c.order) << testing::PrintToString(c.bytes);
    DisposeHandle(h);
  }
}

TEST(TextSniffers, SwapsBringUnitsToThisHostsOrder) {
  Handle h = texthandle("\0A\0BC"s);
  endianswapUTF16LittleToHost(h);
  EXPECT_EQ(handtext(h), "\0A\0BC"s);
  endianswapUTF16BigToHost(h);
  EXPECT_EQ(handtext(h), "A\0B\0C"s);  // the odd last byte stays
  endianswapUTF16(h);
  EXPECT_EQ(handtext(h), "\0A\0BC"s);
  DisposeHandle(h);
  Handle one = texthandle("Z");
  endianswapUTF16(one);
  EXPECT_EQ(handtext(one), "Z");
  DisposeHandle(one);
  endianswapUTF16(nullptr);
}

TEST(TextSniffers, PropertyListsBecomeXmlAndOtherTextStaysAsItWas) {
  const std::string xml =
      "<plist version=\"1.0\"><dict><key>a &amp; b</key><array><integer>3</integer><true/>"
      "<data>AAE=</data></array></dict></plist>";
  Handle h = texthandle(xml);
  long length = -1;
  ASSERT_EQ(convertbinaryplist(h, &length), noErr);
  EXPECT_EQ(length, GetHandleSize(h));
  const std::string written = handtext(h);
  EXPECT_EQ(written.rfind("<?xml", 0), 0u);
  PlistValue back;
  ASSERT_TRUE(ParsePlist(written, &back, nullptr)) << written;
  ASSERT_EQ(back.entries.size(), 1u);
  EXPECT_EQ(back.entries[0].key, "a & b");
  ASSERT_EQ(back.entries[0].value.items.size(), 3u);
  EXPECT_EQ(back.entries[0].value.items[0].integer, 3);
  EXPECT_EQ(back.entries[0].value.items[2].data, "\0\1"s);
  // Converting the XML again changes nothing.
  ASSERT_EQ(convertbinaryplist(h, nullptr), noErr);
  EXPECT_EQ(handtext(h), written);
  DisposeHandle(h);

  for (const std::string& text : {"just some dropped text"s, ""s, "bplist00 but short"s}) {
    Handle plain = texthandle(text);
    long untouched = 7;
    EXPECT_EQ(convertbinaryplist(plain, &untouched), -1852);
    EXPECT_EQ(handtext(plain), text);
    EXPECT_EQ(untouched, 7);
    DisposeHandle(plain);
  }
}

}  // namespace
