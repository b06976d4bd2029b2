// Text comparisons apart from case, the one-byte text search, path tests, rectangle and point
// texts, and the search signature of the card search.
#include "values/textcompare.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/core/memory.h"
#include "shell/globals.h"

namespace {

inline bool sameapartfromcase(char a, char b) {
  return a == b || lowertable[UInt8(a)] == lowertable[UInt8(b)];
}

long plainsearch(const char* text, long textlength, const char* pattern, long patternlength) {
  const UInt8 first = lowertable[UInt8(pattern[0])];
  for (long start = 0; start <= textlength - patternlength; ++start) {
    if (lowertable[UInt8(text[start])] == first && equalchars(text + start + 1, pattern + 1, patternlength - 1)) {
      return start + 1;
    }
  }
  return 0;
}

// Horspool search over lowered bytes, for a pattern of at most 256 bytes.
long horspoolsearch(const char* text, long textlength, const char* pattern, long m) {
  std::array<char, 256> lowered;
  for (long j = 0; j < m; ++j) lowered[size_t(j)] = char(lowertable[UInt8(pattern[j])]);
  std::array<long, 256> shift;
  shift.fill(m);
  for (long j = 0; j < m - 1; ++j) shift[UInt8(lowered[size_t(j)])] = m - 1 - j;
  for (long i = m - 1; i < textlength;) {
    long t = i;
    long p = m - 1;
    while (p >= 0 && char(lowertable[UInt8(text[t])]) == lowered[size_t(p)]) {
      --t;
      --p;
    }
    if (p < 0) return t + 2;
    i += shift[lowertable[UInt8(text[i])]];
  }
  return 0;
}

// Reads up to `count` comma-separated integers; runs of commas are one separator. Each piece is
// read as the C library reads an integer: leading white space, a sign, then digits.
int readnumbers(const char* text, long* values, int count) {
  int n = 0;
  const char* p = text;
  while (n < count) {
    while (*p == ',') ++p;
    if (*p == 0) break;
    values[n++] = std::strtol(p, nullptr, 10);
    while (*p != 0 && *p != ',') ++p;
  }
  return n;
}

}  // namespace

short equalchars(const char* a, const char* b, long count) {
  for (long i = 0; i < count; ++i) {
    if (!sameapartfromcase(a[i], b[i])) return 0;
  }
  return 1;
}

short equalhands(Handle a, Handle b) {
  if (a == nullptr || b == nullptr) return a == b;
  const Size size = GetHandleSize(a);
  return size == GetHandleSize(b) && equalchars(*a, *b, size);
}

short equalmehands(Handle a, Handle b) {
  if (a == nullptr || b == nullptr) return a == b;
  const Size size = GetHandleSize(a);
  return size == GetHandleSize(b) && std::memcmp(*a, *b, size_t(size)) == 0;
}

long domeststringoff(const char* text, long textlength, const char* pattern, long patternlength) {
  if (patternlength == 0) return 1;
  if (textlength < patternlength) return 0;
  // The skip table costs a pass over 256 entries: only long texts searched for a longer pattern
  // repay it; a one-byte pattern gains nothing from skips.
  constexpr long kTableRepays = 1024;
  if (patternlength > 1 && patternlength <= 256 && textlength >= kTableRepays && textlength / patternlength >= 3) {
    return horspoolsearch(text, textlength, pattern, patternlength);
  }
  return plainsearch(text, textlength, pattern, patternlength);
}

short textispath(const char* text, long length) {
  return length > 0 && std::memchr(text, ':', size_t(length)) != nullptr;
}

short cstringispath(const char* text) { return std::strchr(text, ':') != nullptr; }

short textorect(const char* text, Rect* r) {
  *r = Rect{};
  if (std::strlen(text) < 7) return 0;
  long v[4];
  if (readnumbers(text, v, 4) < 4) return 0;
  *r = Rect{SInt16(v[1]), SInt16(v[0]), SInt16(v[3]), SInt16(v[2])};
  return 1;
}

short textopoint(const char* text, Point* p) {
  *p = Point{};
  if (std::strlen(text) < 3) return 0;
  long v[2];
  if (readnumbers(text, v, 2) < 2) return 0;
  *p = Point{SInt16(v[1]), SInt16(v[0])};
  return 1;
}

void hash(UInt8* signature, const char* /*text*/, long /*length*/) {
  // Signatures stay empty, so every card passes the pre-check and is searched.
  std::memset(signature, 0, kSignatureBytes);
}

short goodhint(const UInt8* wanted, const UInt8* searched) {
  if (mainglobals.altivec != 0) return goodhintAltivec(wanted, searched);
  for (int w = 0; w < kSignatureBytes; w += 4) {
    UInt32 a;
    UInt32 b;
    std::memcpy(&a, wanted + w, 4);
    std::memcpy(&b, searched + w, 4);
    if ((a & b) != a) return 0;
  }
  return 1;
}

short goodhintAltivec(const UInt8* wanted, const UInt8* searched) {
  for (int half = 0; half < kSignatureBytes; half += 16) {
    unsigned __int128 a;
    unsigned __int128 b;
    std::memcpy(&a, wanted + half, 16);
    std::memcpy(&b, searched + half, 16);
    if ((a & b) != a) return 0;
  }
  return 1;
}
