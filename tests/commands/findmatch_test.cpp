// Find matching: the five search modes over field characters, the word split and damaged texts.
#include "commands/findmatch.h"

#include <gtest/gtest.h>

#include <string>

#include "store/objectrecords.h"
#include "tests/support/fixtureproject.h"

namespace {

using namespace findmatch;

struct matchcase {
  const char* text;
  const char* search;
  SInt16 mode;
  bool found;
  SInt32 beg;
  SInt32 end;
};

const matchcase kCases[] = {
    // No mode word: a match at a run's start, widened to the run.
    {"two cats", "cat", modewords, true, 4, 8},
    {"bobcat", "cat", modewords, false, 0, 0},
    {"cat food", "ca", modewords, true, 0, 3},
    {"re-enter", "re", modewords, true, 0, 2},
    {"y then x", "x y", modewords, true, 7, 8},
    {"CAT", "cat", modewords, true, 0, 3},
    {"CAF\x83", "caf\x8e", modewords, false, 0, 0},  // accented capitals and small letters differ
    // chars: anywhere.
    {"bobcat", "cat", modechars, true, 3, 6},
    {"two cats", "cat", modechars, true, 4, 7},
    // word: bounded on both sides by the other class.
    {"two cats", "cat", modeword, false, 0, 0},
    {"a cat", "cat", modeword, true, 2, 5},
    // A search word of non-word characters needs word characters around it, not spaces.
    {"x -5 y", "-5", modeword, false, 0, 0},
    {"a-5b", "-5", modeword, true, 1, 3},
    {"a-5-b", "-5", modeword, false, 0, 0},
    {"a-5-b", "-5-", modewhole, true, 1, 4},
    // whole and string: one piece, spaces included.
    {"y then x", "x y", modestring, false, 0, 0},
    {"food cat", "food cat", modestring, true, 0, 8},
    {"food cats", "food cat", modewhole, false, 0, 0},
    {"food cat", "food cat", modewhole, true, 0, 8},
    // Nothing to look for, or no room for it.
    {"cat", "", modewords, false, 0, 0},
    {"cat", "   ", modewords, false, 0, 0},
    {"cat", "", modestring, false, 0, 0},
    {"ca", "cat", modechars, false, 0, 0},
    {"cat", "cat", 1, false, 0, 0},
};

TEST(FindMatch, SearchModesOverCharacters) {
  for (const matchcase& c : kCases) {
    matchrange found{};
    const std::string text = c.text, search = c.search;
    const short matched = searchcharacters(text.data(), SInt32(text.size()), search.data(), SInt32(search.size()),
                                           c.mode, false, &found);
    SCOPED_TRACE(std::string(c.text) + " / " + c.search + " / " + std::to_string(c.mode));
    EXPECT_EQ(matched != 0, c.found);
    if (c.found) {
      EXPECT_EQ(found.tempbeg, c.beg);
      EXPECT_EQ(found.tempend, c.end);
    }
  }
}

TEST(FindMatch, TwoByteTextStepsOverWholeCharacters) {
  // 0x82 0x61 is one two-byte character: its second byte never starts a match.
  const std::string text = "\x82" "a" "a";
  matchrange found{};
  EXPECT_EQ(stringinstring(text.data(), 3, "a", 1, modechars, true, &found), 1);
  EXPECT_EQ(found.tempbeg, 2);
  EXPECT_EQ(stringinstring(text.data(), 3, "a", 1, modechars, false, &found), 1);
  EXPECT_EQ(found.tempbeg, 1);
}

TEST(FindMatch, DamagedPackedTextHasNoCharacters) {
  spot s{};
  s.spotclass = classfield;
  s.type = styletextfield;
  s.data = fixturepackedtext("two cats", {});
  const char* text = nullptr;
  SInt32 length = 0;
  ASSERT_TRUE(fieldcharacters(s, &text, &length));
  EXPECT_EQ(std::string(text, size_t(length)), "two cats");
  // A run count whose table would pass the handle's end.
  (*s.data)[0] = char(0x7F);
  EXPECT_FALSE(fieldcharacters(s, &text, &length));
  SetHandleSize(s.data, 3);
  EXPECT_FALSE(fieldcharacters(s, &text, &length));
  DisposeHandle(s.data);
}

}  // namespace
