// Tests of the Str255 calls: number texts, Mac Roman comparison and copying.
#include "platform/core/pstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

struct Pascal {
  Str255 bytes{};
  explicit Pascal(std::string_view text) { SetPascal(bytes, text); }
};

TEST(PString, NumToStringAndStringToNum) {
  const std::pair<long, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {-1, "-1"}, {2147483647, "2147483647"}, {-2147483648L, "-2147483648"},
      {LONG_MIN, "-9223372036854775808"}, {LONG_MAX, "9223372036854775807"},
  };
  for (auto [number, text] : cases) {
    Str255 out;
    NumToString(number, out);
    EXPECT_EQ(PascalView(out), text);
    long back = 12345;
    StringToNum(out, &back);
    EXPECT_EQ(back, number) << text;
  }
  const std::pair<const char*, long> parsed[] = {{"+42", 42}, {"-0", 0}, {"", 0}, {"-", 0}, {"12ab", 12}, {"007", 7}};
  for (auto [text, number] : parsed) {
    long value = 99;
    StringToNum(Pascal(text).bytes, &value);
    EXPECT_EQ(value, number) << text;
  }
}

TEST(PString, ComparisonFollowsCaseAndDiacriticRules) {
  struct Case {
    const char* a;
    const char* b;
    bool caseSensitive, diacSensitive;
    short order;
  };
  const Case cases[] = {
      {"abc", "abc", true, true, 0},
      {"abc", "ABC", true, true, 1},   {"abc", "ABC", false, true, 0},
      {"caf\x8E", "CAF\x83", false, true, 0},   // café / CAFÉ
      {"caf\x8E", "cafe", false, true, 1},      // é after e
      {"caf\x8E", "cafe", false, false, 0},
      {"caf\x8E", "CAFE", true, false, 1},
      {"\x87", "b", true, true, -1},            // á between a and b
      {"a", "\x87", true, true, -1},
      {"ab", "abc", true, true, -1},  {"", "a", false, false, -1},  {"b", "a", false, false, 1},
      {"\x9A" "l", "OL", false, false, 0},      // öl / OL
  };
  for (const auto& c : cases) {
    const Pascal a(c.a), b(c.b);
    EXPECT_EQ(RelString(a.bytes, b.bytes, c.caseSensitive, c.diacSensitive), c.order) << c.a << " " << c.b;
    EXPECT_EQ(RelString(b.bytes, a.bytes, c.caseSensitive, c.diacSensitive), -c.order) << c.a << " " << c.b;
    EXPECT_EQ(EqualString(a.bytes, b.bytes, c.caseSensitive, c.diacSensitive), c.order == 0) << c.a << " " << c.b;
  }
}

TEST(PString, CopiesAreCutAt255Bytes) {
  const std::string longText(300, 'x');
  Str255 s;
  CopyCStringToPascal(longText.c_str(), s);
  EXPECT_EQ(PascalView(s), std::string(255, 'x'));
  CopyCStringToPascal("hello", s);
  EXPECT_EQ(PascalView(s), "hello");
  SetPascal(s, longText);
  EXPECT_EQ(s[0], 255);
  // A source inside the destination (a tail of itself) is copied correctly.
  SetPascal(s, "abcdef");
  SetPascal(s, PascalView(s).substr(2));
  EXPECT_EQ(PascalView(s), "cdef");
}

TEST(PString, RegionSeparatorsUnderTheCLocale) {
  // The C locale has no grouping separator: the default applies.
  setenv("LC_ALL", "C", 1);
  Handle numberFormat = GetIntlResource(0);
  ASSERT_NE(numberFormat, nullptr);
  EXPECT_EQ((*numberFormat)[0], '.');
  EXPECT_EQ((*numberFormat)[1], ',');
  EXPECT_EQ(GetIntlResource(0), numberFormat);
  EXPECT_EQ(GetIntlResource(1), nullptr);
}

}  // namespace
