// Text comparisons apart from case, the one-byte text search, path tests, rectangle and point
// texts, and the search signature of the card search.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/mactypes.h"

// The lower-case map of every case-insensitive comparison: A-Z to a-z, every other byte to itself
// (accented letters are not folded).
inline constexpr std::array<unsigned char, 256> lowertable = [] {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[std::size_t(i)] = UInt8(i >= 'A' && i <= 'Z' ? i + 32 : i);
  return table;
}();

// 1 when the first count bytes are equal apart from case (a count below 1 gives 1).
short equalchars(const char* a, const char* b, long count);
// equalchars for names, which are short and mostly written the same way each time: compared in
// line exactly, apart from case only from the first byte that differs.
[[gnu::always_inline]] inline bool samename(const char* a, const char* b, long count) {
  for (long i = 0; i < count; ++i)
    if (a[i] != b[i]) return equalchars(a + i, b + i, count - i) != 0;
  return true;
}
// Same size and bytes equal apart from case; two null handles are equal, one null is not.
short equalhands(Handle a, Handle b);
// The same with bytes compared exactly.
short equalmehands(Handle a, Handle b);
// 1-based offset of the leftmost occurrence of the pattern apart from case; 0 when none.
long domeststringoff(const char* text, long textlength, const char* pattern, long patternlength);
short textispath(const char* text, long length);
short cstringispath(const char* text);
// "left,top,right,bottom" and "h,v": 1 on success, 0 with a zeroed result. The text is only read.
short textorect(const char* text, Rect* r);
short textopoint(const char* text, Point* p);

// Search signatures: 32 bytes standing for the characters of a text.
constexpr int kSignatureBytes = 32;
void hash(UInt8* signature, const char* text, long length);
// 1 when every bit set in the first signature is set in the second.
short goodhint(const UInt8* wanted, const UInt8* searched);
short goodhintAltivec(const UInt8* wanted, const UInt8* searched);
