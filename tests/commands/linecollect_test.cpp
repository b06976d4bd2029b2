// The line collector of do and the Apple-event handling: lines end at a return or NUL and are
// capped at the longest line.
#include <gtest/gtest.h>

#include <string>

#include "commands/docommand.h"
#include "platform/core/memory.h"

namespace {

// Runs the line collector over plain strings and checks the line, the return value, the truncation
// flag and where the text pointer stops. collect copies all four into this struct and disposes the
// line's handle, so the tests compare plain values.
struct collected {
  std::string line;
  short more;
  SInt16 truncated;
  long stoppedat;
};

collected collect(const std::string& text) {
  const char* at = text.c_str();
  Handle line = nullptr;
  SInt16 truncated = 0;
  collected c{};
  c.more = collectoreturnlong(&at, &line, &truncated);
  c.truncated = truncated;
  c.stoppedat = long(at - text.c_str());
  if (line != nullptr) c.line.assign(*line, size_t(GetHandleSize(line)));
  DisposeHandle(line);
  return c;
}

// The pointer stops on the return, not after it: one\rtwo stops at 3, and collecting again from
// there would give an empty line. The last case passes its length, 11, because the text holds a
// NUL.
TEST(LineCollector, LinesEndAtAReturnOrTheEnd) {
  const struct {
    std::string text, line;
    short more;
    long stoppedat;
  } cases[] = {
      {"one\rtwo", "one", 1, 3},
      {"last", "last", 0, 4},
      {"\rafter", "", 1, 0},
      {"", "", 0, 0},
      {std::string("cut\0hidden\r", 11), "cut", 0, 3},
  };
  for (const auto& c : cases) {
    const collected got = collect(c.text);
    EXPECT_EQ(got.line, c.line) << c.text;
    EXPECT_EQ(got.more, c.more) << c.text;
    EXPECT_EQ(got.stoppedat, c.stoppedat) << c.text;
    EXPECT_EQ(got.truncated, 0) << c.text;
  }
}

TEST(LineCollector, ALongLineIsCappedAndThePointerLeftAtItsEnd) {
  const std::string text = std::string(10000, 'x') + "\rnext";
  const collected got = collect(text);
  EXPECT_EQ(got.line, std::string(kLongestLine, 'x'));
  EXPECT_EQ(got.truncated, 1);
  EXPECT_EQ(got.stoppedat, 10000);
  EXPECT_EQ(got.more, 1);
  // A line of exactly the longest length is not counted as truncated.
  EXPECT_EQ(collect(std::string(kLongestLine, 'y')).truncated, 0);
}

}  // namespace
