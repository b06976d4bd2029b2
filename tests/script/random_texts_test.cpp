// Seeded random texts through the tokenizer's fuzz entry: nothing may crash or break an invariant.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzzentries.h"


namespace {

// Pieces that reach the tokenizer's special rules, mixed with random bytes.
constexpr std::array<std::string_view, 30> kPieces = {
    "on ",   "function ", "try",  "catch", "end ",  "switch", "case", "exit ", "then", "else", "card ", "window",
    "\r",    "\r\r",      "--",   "\xC2",  "\"",    " ",      "<>",   "<=",    "&&",   "-",    "12.5", "x",
    "mouseUp", "\0",      "if ",  "put ",  "\xAD",  "beep"};

std::string randomtext(std::mt19937& rng) {
  std::string text;
  const int pieces = std::uniform_int_distribution<int>(0, 60)(rng);
  text.push_back(char(rng()));  // the mode byte of the fuzz entry
  for (int i = 0; i < pieces; ++i) {
    if (rng() % 3 == 0) {
      text.push_back(char(rng()));
    } else {
      const std::string_view piece = kPieces[rng() % kPieces.size()];
      text.append(piece.empty() ? std::string_view("\0", 1) : piece);
    }
  }
  return text;
}

TEST(RandomTexts, NeverBreakTheTokenizer) {
  std::mt19937 rng(20261216);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = randomtext(rng);
    ASSERT_EQ(fuzzatomize(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
  }
}

TEST(RandomTexts, LongUnbrokenRuns) {
  for (char c : std::string_view("a9\"-\xC2 \r", 7)) {
    std::string text(100000, c);
    text[0] = 0;  // raw text, no compiled-script record, empty first block
    ASSERT_EQ(fuzzatomize(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
  }
}

}  // namespace
