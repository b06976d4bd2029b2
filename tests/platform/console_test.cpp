// Tests of the stamped diagnostic lines on standard error.
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

const std::regex kStamp("^[A-Z][a-z]{2} [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9] $");

TEST(Console, StampHasTheClassicFormat) { EXPECT_TRUE(std::regex_match(ConsoleTimestamp(), kStamp)) << ConsoleTimestamp(); }

TEST(Console, LineIsStampTextAndLineFeed) {
  testing::internal::CaptureStderr();
  WriteConsoleLine("100% done");
  const std::string written = testing::internal::GetCapturedStderr();
  ASSERT_GT(written.size(), 16u);
  EXPECT_TRUE(std::regex_match(written.substr(0, 16), kStamp)) << written;
  EXPECT_EQ(written.substr(16), "100% done\n");
}

}  // namespace
