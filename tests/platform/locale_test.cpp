// Locale references: interning, the checks on locale strings, reading a string back.
#include "platform/core/locale.h"

#include <gtest/gtest.h>

#include <string>

TEST(Locale, TheSameStringGivesTheSameReference) {
  LocaleRef a = 0, b = 0, c = 0;
  ASSERT_EQ(LocaleRefFromLocaleString("en_US", &a), noErr);
  ASSERT_EQ(LocaleRefFromLocaleString("de", &b), noErr);
  ASSERT_EQ(LocaleRefFromLocaleString("en_US", &c), noErr);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  char buffer[32];
  ASSERT_EQ(LocaleRefGetPartString(a, kLocaleAllPartsMask, sizeof buffer, buffer), noErr);
  EXPECT_STREQ(buffer, "en_US");
  EXPECT_EQ(LocaleRefGetPartString(a, kLocaleAllPartsMask, 5, buffer), kLocalesBufferTooSmallErr);
  EXPECT_EQ(LocaleRefGetPartString(0, kLocaleAllPartsMask, sizeof buffer, buffer), paramErr);
}

TEST(Locale, BadLocaleStringsAreRefused) {
  const std::string tooLong(32, 'a'), longest(31, 'a');
  LocaleRef ref = 0;
  for (const char* bad : {"", "en US", "caf\xC3\xA9", tooLong.c_str()})
    EXPECT_EQ(LocaleRefFromLocaleString(bad, &ref), paramErr) << bad;
  EXPECT_EQ(LocaleRefFromLocaleString(longest.c_str(), &ref), noErr);
}
