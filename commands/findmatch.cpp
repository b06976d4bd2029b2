// Find matching: the search modes over field characters and the walk over a spot list.
#include "commands/findmatch.h"

#include <string_view>

#include "commands/findstate.h"
#include "store/objectrecords.h"
#include "store/packedtext.h"
#include "store/spotlookup.h"
#include "values/chunks.h"
#include "values/objectpredicates.h"
#include "values/textcompare.h"
#include "values/textsearch.h"
#include "values/twobyte.h"

namespace findmatch {

namespace {

constexpr UInt32 kDontSearch = 0x4000;

UInt8 classof(char byte) { return wordchar[UInt8(byte)]; }

// The byte at the position is of the other class than c; positions outside the text count so.
bool otherclass(const char* text, SInt32 length, SInt32 at, UInt8 c) {
  return at < 0 || at >= length || classof(text[at]) != c;
}

bool bytesmatch(const char* at, const char* word, SInt32 length) {
  for (SInt32 i = 0; i < length; ++i)
    if (at[i] != word[i] && lowertable[UInt8(at[i])] != lowertable[UInt8(word[i])]) return false;
  return true;
}

bool splitmode(SInt16 mode) { return mode == modewords || mode == modechars || mode == modeword; }

}  // namespace

short stringinstring(const char* text, SInt32 n, const char* word, SInt32 m, SInt16 mode, bool twobyte,
                     matchrange* found) {
  found->tempbeg = 0;
  if (m < 1 || n < m) return 0;
  if (mode != modewords && mode != modechars && mode != modeword && mode != modewhole && mode != modestring) return 0;
  const UInt8 c = classof(word[0]);
  const bool boundedbefore = mode == modewords || mode == modeword || mode == modewhole;
  const bool boundedafter = mode == modeword || mode == modewhole;
  for (SInt32 p = 0; p <= n - m; p += twobyte ? SInt32(charbytes(text, p, n)) : 1) {
    if (boundedbefore && !otherclass(text, n, p - 1, c)) continue;
    if (boundedafter && !otherclass(text, n, p + m, c)) continue;
    if (!bytesmatch(text + p, word, m)) continue;
    found->tempbeg = p;
    SInt32 end = p + m;
    // No mode word: a match at the start of a word takes in the rest of that word.
    if (mode == modewords)
      while (end < n && classof(text[end]) == c) ++end;
    found->tempend = end;
    return 1;
  }
  return 0;
}

short searchcharacters(const char* text, SInt32 n, const char* search, SInt32 length, SInt16 mode, bool twobyte,
                       matchrange* found) {
  if (!splitmode(mode)) return stringinstring(text, n, search, length, mode, twobyte, found);
  // Every word of the search text must be there; the words are ranges of the search text itself.
  const std::string_view all(search, size_t(length));
  bool any = false;
  matchrange first{};
  for (size_t at = all.find_first_not_of(' '); at != std::string_view::npos; at = all.find_first_not_of(' ', at)) {
    const size_t end = std::min(all.find(' ', at), all.size());
    matchrange one{};
    if (!stringinstring(text, n, search + at, SInt32(end - at), mode, twobyte, &one)) return 0;
    if (!any) first = one;
    any = true;
    at = end;
  }
  if (any) *found = first;
  return any ? 1 : 0;
}

bool fieldcharacters(const spot& s, const char** text, SInt32* length) {
  packedlayout layout{};
  if (s.data == nullptr || !packedtextlayout(s.data, &layout)) return false;
  *text = *s.data + layout.textoffset;
  *length = SInt32(layout.textlength);
  return true;
}

bool searchable(const spot& s) { return s.spotclass == classfield && islist(&s) == 0 && (s.flags & kDontSearch) == 0; }

namespace {

// One field searched from its start; the match goes into the find state.
bool searchfield(const spot& s, SInt16 mode, const char* search, SInt32 length, bool twobyte) {
  const char* text = nullptr;
  SInt32 n = 0;
  if (!fieldcharacters(s, &text, &n)) return false;
  matchrange found{};
  if (!searchcharacters(text, n, search, length, mode, twobyte, &found)) return false;
  findglobals.findbeg = found.tempbeg;
  findglobals.findend = found.tempend;
  return true;
}

}  // namespace

short findque(Handle list, SInt16 first, SInt16 layer, SInt16 mode, const char* search, SInt32 length) {
  if (list == nullptr) return 0;
  const bool twobyte = twobytetext();
  const spot* spots = recordsof<spot>(list);
  if (findglobals.findlook == 0) {
    for (long i = first; i < countof<spot>(list); ++i) {
      if (!searchable(spots[i])) continue;
      findglobals.findoff = SInt16(i);
      if (searchfield(spots[i], mode, search, length, twobyte)) return 1;
    }
    return 0;
  }
  if (findglobals.findlook != layer) return 0;
  SInt16 index = 0;
  if (getspotoff(list, classfield, &findglobals.findgive, &index) != 0) return 0;
  findglobals.findoff = index;
  if (index < first || !searchable(spots[index])) return 0;
  return searchfield(spots[index], mode, search, length, twobyte) ? 1 : 0;
}

}  // namespace findmatch
