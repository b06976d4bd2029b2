// Text searches of the language: the position search behind contains, is in, starts with, ends
// with and offset, and the word-aware matcher of the card search.
#pragma once

#include <array>

#include "platform/core/mactypes.h"

// Byte range of the last match of stringinstring: start, and end exclusive (32 bits, so that
// matches beyond byte 32767 are reported right).
extern SInt32 tempbeg;
extern SInt32 tempend;

// 1 for the bytes that belong to words: digits, letters and the Mac Roman letters.
inline constexpr std::array<UInt8, 256> wordchar = [] {
  std::array<UInt8, 256> table{};
  auto set = [&table](int from, int to) {
    for (int c = from; c <= to; ++c) table[std::size_t(c)] = 1;
  };
  set(48, 57);
  set(65, 90);
  set(97, 122);
  set(128, 159);
  for (int c : {174, 175, 187, 188, 190, 191}) table[std::size_t(c)] = 1;
  set(203, 207);
  return table;
}();

// 1-based position (in characters) of the first occurrence of the pattern apart from case, 0 when
// absent.
long stringoff(const char* text, long textlength, const char* pattern, long patternlength);

// Match modes of stringinstring: 0 a word start, the tokens of chars/characters, string, word and
// whole.
enum : SInt16 { kMatchChars = 11040, kMatchString = 11325, kMatchWord = 8003, kMatchWhole = 11371 };
// 1 when the pattern matches by the mode, setting tempbeg and tempend; else 0.
short stringinstring(const char* text, long textlength, const char* pattern, long patternlength, SInt16 mode);
