// Text searches of the language: the position search and the word-aware matcher.
#include "values/textsearch.h"

#include "values/chunks.h"
#include "values/textcompare.h"
#include "values/twobyte.h"

SInt32 tempbeg = 0;
SInt32 tempend = 0;

namespace {

inline bool sameapartfromcase(char a, char b) { return lowertable[UInt8(a)] == lowertable[UInt8(b)]; }

// Two-byte search: a two-byte character of the text is compared with the next two pattern bytes
// as a pair; the answer counts characters.
long intlstringoff(const char* text, long textlength, const char* pattern, long patternlength) {
  if (textlength <= 0 || textlength < patternlength) return 0;
  if (patternlength <= 0) return 1;
  long pairs = 0;
  for (long at = 0; at + patternlength <= textlength; at += charbytes(text, at, textlength)) {
    if (sameapartfromcase(text[at], pattern[0])) {
      long t = at;
      long p = 0;
      while (p < patternlength) {
        const long bytes = charbytes(text, t, textlength);
        if (p + bytes > patternlength || !equalchars(text + t, pattern + p, bytes)) break;
        t += bytes;
        p += bytes;
      }
      if (p == patternlength) return at - pairs + 1;
    }
    pairs += charbytes(text, at, textlength) - 1;
  }
  return 0;
}

}  // namespace

long stringoff(const char* text, long textlength, const char* pattern, long patternlength) {
  if (!twobytetext()) return domeststringoff(text, textlength, pattern, patternlength);
  return intlstringoff(text, textlength, pattern, patternlength);
}

short stringinstring(const char* text, long textlength, const char* pattern, long patternlength, SInt16 mode) {
  tempbeg = 0;
  if (patternlength > textlength) return 0;
  const bool twobyte = twobytetext();
  const UInt8 f = patternlength > 0 ? wordchar[UInt8(pattern[0])] : 0;
  auto boundarybefore = [&](long at) { return at == 0 || wordchar[UInt8(text[at - 1])] != f; };
  auto boundaryafter = [&](long at) { return at >= textlength || wordchar[UInt8(text[at])] != f; };
  for (long at = 0; at + patternlength <= textlength;) {
    long step = 1;
    bool matched = false;
    switch (mode) {
      case kMatchChars:
      case kMatchString:
        if (twobyte) step = charbytes(text, at, textlength);
        matched = equalchars(text + at, pattern, patternlength) != 0;
        break;
      case kMatchWord:
      case kMatchWhole:
        matched = boundarybefore(at) && equalchars(text + at, pattern, patternlength) && boundaryafter(at + patternlength);
        break;
      case 0:
        matched = boundarybefore(at) && equalchars(text + at, pattern, patternlength);
        break;
      default:
        return 0;
    }
    if (matched) {
      tempbeg = SInt32(at);
      long stop = at + patternlength;
      if (mode == 0) {
        while (stop < textlength && wordchar[UInt8(text[stop])]) ++stop;
      }
      tempend = SInt32(stop);
      return 1;
    }
    at += step;
  }
  return 0;
}
