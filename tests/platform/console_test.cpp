// Tests of the stamped diagnostic lines on standard error.
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace {

// The stamp "^[A-Z][a-z]{2} [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9] $", one character class a
// position (std::regex draws false warnings from g++ 12 in sanitizer builds).
bool isStamp(std::string_view text) {
  constexpr std::string_view upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", lower = "abcdefghijklmnopqrstuvwxyz",
                             digit = "0123456789";
  const std::array<std::string_view, 16> classes = {upper, lower,  lower, " ",  " 123", digit, " ",  "012",
                                                    digit, ":",    "012345", digit, ":", "012345", digit, " "};
  if (text.size() != classes.size()) return false;
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (classes[i].find(text[i]) == std::string_view::npos) return false;
  return true;
}

// The C library's rendering of a moment under the C locale, which the stamp must equal.
std::string strftimeStamp(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, "%b %e %H:%M:%S ", &local));
}

TEST(Console, StampIsTheLocalTime) {
  const std::time_t before = std::time(nullptr);
  const std::string stamp = ConsoleTimestamp();
  const std::time_t after = std::time(nullptr);
  EXPECT_TRUE(isStamp(stamp)) << stamp;
  EXPECT_TRUE(stamp == strftimeStamp(before) || stamp == strftimeStamp(after)) << stamp;
}

TEST(Console, LineIsStampTextAndLineFeed) {
  testing::internal::CaptureStderr();
  WriteConsoleLine("100% done");
  const std::string written = testing::internal::GetCapturedStderr();
  ASSERT_GT(written.size(), 16u);
  EXPECT_TRUE(isStamp(written.substr(0, 16))) << written;
  EXPECT_EQ(written.substr(16), "100% done\n");
}

}  // namespace
