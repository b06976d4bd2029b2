// Counting and finding lines, items, words and characters of a text, in one- and two-byte text.
#include "values/chunks.h"

#include <algorithm>
#include <cstring>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/numberformat.h"
#include "values/textgap.h"
#include "values/twobyte.h"

SInt32 addcount = 0;
SInt32 delcount = 0;

namespace {

constexpr unsigned char kQuote = 34;

inline unsigned char lowbyte(SInt16 delimiter) { return UInt8(delimiter & 0xFF); }

// A delimiter word compared with a byte as a whole: one above 255 never matches.
inline bool isdelimiter(unsigned char byte, SInt16 delimiter) { return UInt16(byte) == UInt16(delimiter); }

// The delimiter words are signed; a two-byte character such as 0x8140 is stored negative.
inline bool istwobytedelimiter(SInt16 delimiter) { return UInt16(delimiter) > 255; }

// Length of a delimiter of the two-byte word scan at `at`: 0 when none is there. A delimiter above
// 255 is its lead and trail byte in sequence.
long delimiterat(const char* bytes, long at, long length, SInt16 delimiter) {
  if (!istwobytedelimiter(delimiter)) return UInt8(bytes[at]) == lowbyte(delimiter) ? 1 : 0;
  if (at + 1 >= length) return 0;
  return UInt8(bytes[at]) == UInt8(UInt16(delimiter) >> 8) && UInt8(bytes[at + 1]) == lowbyte(delimiter) ? 2 : 0;
}

// Where the last line, item and word searches in a handle's text found their chunk, so that the
// next one for a later chunk of the same text scans on from there: `line i of t` with i rising
// reads t once, not once per line, also when `item j of line i` searches in between. The handle's
// change count tells whether the text is the same; an edit after the chunk's start
// (chunktextedited) keeps the position, as nothing before it can change the chunks up to it.
struct chunkposition {
  Handle text = nullptr;
  UInt64 changes = 0;
  SInt16 type = 0;
  UInt32 delimiters = 0;  // the delimiters the chunks were told by
  long rangestart = 0;    // the range searched
  long rangeend = 0;
  long number = 0;  // chunk `number` of the range starts at `offset`
  long offset = 0;
};
chunkposition lastpositions[3];

chunkposition& lastposition(SInt16 type) {
  return lastpositions[type == kChunkLine ? 0 : (type == kChunkItem ? 1 : 2)];
}

// A word ends at a word or a line delimiter: both tell the words apart.
UInt32 worddelimiters() { return UInt32(UInt16(mainglobals.worddelimiter)) << 16 | UInt16(mainglobals.linedelimiter); }

// Whether the finders keep their last position in a range of the value's text: a handle text's,
// and not a short one, where reading again from its start costs less than the bookkeeping.
inline bool remembers(const fred* value, long start, long end) {
  constexpr long kShortestRemembered = 64;
  return value->format == kFredHand && value->texthand != nullptr && end - start >= kShortestRemembered;
}

// The chunk to scan on from for chunk `first` in a range that remembers: the remembered one when
// it is of this text, type and range and not beyond `first`, else chunk 1 at the range start.
void resumepoint(const fred* value, SInt16 type, UInt32 delimiters, long first, long start, long end, long* number,
                 long* at) {
  *number = 1;
  *at = start;
  const chunkposition& p = lastposition(type);
  if (p.text != value->texthand) return;
  if (p.type != type || p.delimiters != delimiters || p.rangestart != start || p.rangeend != end) return;
  if (p.number > first || HandleChangeCount(p.text) != p.changes) return;
  *number = p.number;
  *at = p.offset;
}

void rememberposition(const fred* value, SInt16 type, UInt32 delimiters, long first, long start, long end,
                      long offset) {
  lastposition(type) = chunkposition{value->texthand, HandleChangeCount(value->texthand), type, delimiters, start,
                                     end, first, offset};
}

// The handle of a value's text that may have the gap (textgap.h), or null for an inline text.
Handle gappable(const fred* value) { return value->format == kFredHand ? value->texthand : nullptr; }

// The offset of the first `byte` in bytes[at, stop), or stop. The first bytes are compared one by
// one: most chunks are short, where the library's search costs more than the reading.
inline long nextbyte(const char* bytes, long at, long stop, char byte) {
  constexpr long kShortSpan = 16;
  for (const long near = std::min(stop, at + kShortSpan); at < near; ++at)
    if (bytes[at] == byte) return at;
  if (at >= stop) return stop;
  const void* hit = std::memchr(bytes + at, byte, size_t(stop - at));
  return hit == nullptr ? stop : static_cast<const char*>(hit) - bytes;
}

// The offset of the n-th `delimiter` byte from `at` (none when it is negative), or `e` when fewer
// are before it; *found is how many it met. The bytes are read in place up to *flat; from there
// the text's gap is moved on ahead of the scan.
long nthdelimiter(Handle text, const char* bytes, long* flat, long at, long e, long n, int delimiter, long* found) {
  const long from = at;
  long seen = 0;
  while (at < e) {
    const long stop = std::min(e, *flat);
    if (delimiter >= 0) {
      for (at = nextbyte(bytes, at, stop, char(delimiter)); at < stop; at = nextbyte(bytes, at + 1, stop, char(delimiter))) {
        if (++seen == n) {
          *found = seen;
          return at;
        }
      }
    }
    at = stop;
    if (at < e) *flat = readthrough(text, at + 1 + (at - from));  // further, the longer the scan
  }
  *found = seen;
  return e;
}

// Finder of lines and items: `byte` is the delimiter byte a match compares with, or negative
// when none matches.
void findlineoritem(fred* value, SInt16 type, SInt16 delimiter, int byte, long first, long last, long* start,
                    long* end) {
  long s = *start;
  long e = *end;
  if (s >= e) {
    *start = e;
    addcount = SInt32(first - 1);
    return;
  }
  const char* bytes = fredaddr(value);
  const Handle text = gappable(value);
  long flat = text != nullptr ? flatend(text) : kFlatText;
  long number = 1;
  long at = s;
  long found = 0;
  if (first > 1) {
    const bool memo = remembers(value, s, e);
    if (memo) resumepoint(value, type, UInt16(delimiter), first, s, e, &number, &at);
    if (number < first) {
      // `at` is the start of chunk `number`: count the delimiters that end it and the ones after.
      at = nthdelimiter(text, bytes, &flat, at, e, first - number, byte, &found);
      if (at >= e) {
        *start = e;
        addcount = SInt32(first - number - found);
        return;
      }
      ++at;
    }
    if (memo) rememberposition(value, type, UInt16(delimiter), first, s, e, at);
    s = at;
  }
  *start = s;
  delcount = -1;
  at = nthdelimiter(text, bytes, &flat, s, e, last + 1 - first, byte, &found);
  if (at < e) {
    *end = at;
    delcount = 1;
  }
}

// Finder of words through the word scan `scan`. The scan of each word starts where the one
// before ended, so it may resume at a remembered word's start. A word that runs to the end of
// the bytes read in place is scanned again once the gap has moved on past twice as many.
void findword(fred* value, long first, long last, long* start, long* end,
              short (*scan)(const char*, long, long*, long*)) {
  const char* text = fredaddr(value);
  const long s = *start;
  const long e = *end;
  if (s >= e) {
    *start = e;
    return;
  }
  const Handle gapped = gappable(value);
  long flat = gapped != nullptr ? flatend(gapped) : kFlatText;
  const UInt32 delimiters = worddelimiters();
  long number = 1;
  long at = s;
  const bool memo = first > 1 && remembers(value, s, e);
  if (memo) resumepoint(value, kChunkWord, delimiters, first, s, e, &number, &at);
  --number;  // the words before `at`
  while (at < e) {
    const long limit = std::min(e, flat);
    long advance = 0;
    long wordstart = 0;
    const short isword = limit > at ? scan(text + at, limit - at, &advance, &wordstart) : 0;
    if (limit < e && at + advance >= limit) {
      flat = readthrough(gapped, at + 2 * (limit - at) + 1);
      continue;
    }
    if (isword == 0) break;
    ++number;
    if (number == first) {
      *start = at + wordstart;
      if (memo) rememberposition(value, kChunkWord, delimiters, first, s, e, *start);
      if (at + advance >= e) return;
    }
    if (number == last) {
      const long wordend = at + advance;
      long run = 0;
      for (; wordend + run < e; ++run) {
        if (wordend + run >= flat) flat = readthrough(gapped, wordend + run + 1);
        if (!isdelimiter(UInt8(text[wordend + run]), mainglobals.worddelimiter)) break;
      }
      delcount = SInt32(run);
      *end = wordend;
      return;
    }
    if (advance <= 0) break;
    at += advance;
  }
  if (number < first) *start = e;
}

// The finder shared by both modes; `twobyte` selects character walking for chars and the
// two-byte word scan.
void findchunk(fred* value, long first, long last, long* start, long* end, SInt16 type, bool twobyte) {
  delcount = 0;
  if (first <= 0) {
    *end = *start;
    return;
  }
  const char* text = fredaddr(value);
  switch (type) {
    case kChunkChar: {
      last = std::max(last, first - 1);
      const bool bytewise = !twobyte || (value->fclass == kFredBorrowed && value->format == kFredHand);
      if (bytewise) {
        const long length = *end - *start;
        if (first > length) {
          *start = *end;
          return;
        }
        last = std::min(last, length);
        *end = *start + last;
        *start = *start + first - 1;
        return;
      }
      const long e = *end;
      if (const Handle gapped = gappable(value)) readthrough(gapped, e);
      long at = *start;
      long number = 1;
      while (number < first && at < e) {
        at += charbytes(text, at, e);
        ++number;
      }
      if (at >= e) {
        *start = e;
        return;
      }
      *start = at;
      while (number <= last && at < e) {
        at += charbytes(text, at, e);
        ++number;
      }
      *end = at;
      return;
    }
    case kChunkWord:
      findword(value, first, last, start, end, oneword);
      return;
    case kChunkLine:
    case kChunkItem: {
      const SInt16 delimiter = type == kChunkLine ? mainglobals.linedelimiter : mainglobals.itemdelimiter;
      // Two-byte text never matches a two-byte delimiter, as in the counter; single-byte text
      // matches its low byte.
      const int byte = twobyte && istwobytedelimiter(delimiter) ? -1 : lowbyte(delimiter);
      findlineoritem(value, type, delimiter, byte, first, last, start, end);
      return;
    }
    default:
      return;
  }
}

long countchunks(fred* value, long start, long end, SInt16 type, bool twobyte) {
  if (start >= end) return 0;
  if (const Handle gapped = gappable(value)) readthrough(gapped, end);
  const char* text = fredaddr(value);
  const SInt16 line = mainglobals.linedelimiter;
  const SInt16 item = mainglobals.itemdelimiter;
  switch (type) {
    case kChunkLine: {
      const long n = std::count_if(text + start, text + end, [&](char c) { return isdelimiter(UInt8(c), line); });
      return n + (isdelimiter(UInt8(text[end - 1]), line) ? 0 : 1);
    }
    case kChunkItem: {
      const long n = std::count_if(text + start, text + end, [&](char c) { return isdelimiter(UInt8(c), item); });
      for (long at = end - 1; at >= start; --at) {
        const unsigned char c = UInt8(text[at]);
        if (isdelimiter(c, mainglobals.worddelimiter) || isdelimiter(c, line)) continue;
        return isdelimiter(c, item) ? n : n + 1;
      }
      return n;
    }
    case kChunkWord: {
      long n = 0;
      for (long at = start; at < end;) {
        long advance = 0;
        long wordstart = 0;
        if (oneword(text + at, end - at, &advance, &wordstart) != 0) ++n;
        if (advance <= 0) break;
        at += advance;
      }
      return n;
    }
    case kChunkChar:
      return twobyte ? (end - start) - twobytecharsbetween(text, start, end) : end - start;
    default:
      return 0;
  }
}

}  // namespace

void chunktextedited(Handle text, UInt64 changesbefore, long start, long end, long inserted) {
  for (chunkposition& p : lastpositions) {
    if (p.text != text) continue;
    if (p.changes == changesbefore && start >= p.offset && end <= p.rangeend) {
      p.rangeend += inserted - (end - start);
      p.changes = HandleChangeCount(text);
    } else {
      p = chunkposition{};
    }
  }
}

short intloneword(const char* bytes, long length, long* advance, long* wordstart) {
  *advance = 0;
  if (length < 1) return 0;
  SInt16 word = mainglobals.worddelimiter;
  const SInt16 line = mainglobals.linedelimiter;
  long at = 0;
  while (at < length) {
    const long d = std::max(delimiterat(bytes, at, length, word), delimiterat(bytes, at, length, line));
    if (d == 0) break;
    at += d;
  }
  if (at >= length) {
    *advance = length;
    return 0;
  }
  *wordstart = at;
  const bool quoted = UInt8(bytes[at]) == kQuote;
  if (quoted) word = kQuote;
  at += charbytes(bytes, at, length);
  while (at < length) {
    if (delimiterat(bytes, at, length, word) != 0 || delimiterat(bytes, at, length, line) != 0) {
      *advance = at + (quoted && UInt8(bytes[at]) == kQuote ? 1 : 0);
      return 1;
    }
    at += charbytes(bytes, at, length);
  }
  *advance = length;
  return 1;
}

bool twobytetext() { return settingsword(kSettingsTwoByteText) != 0; }

short domestoneword(const char* bytes, long length, long* advance, long* wordstart) {
  *advance = 0;
  if (length < 1) return 0;
  unsigned char word = lowbyte(mainglobals.worddelimiter);
  const unsigned char line = lowbyte(mainglobals.linedelimiter);
  long at = 0;
  while (at < length && (UInt8(bytes[at]) == word || UInt8(bytes[at]) == line)) ++at;
  if (at >= length) {
    *advance = length;
    return 0;
  }
  *wordstart = at;
  const bool quoted = UInt8(bytes[at]) == kQuote;
  if (quoted) word = kQuote;
  for (++at; at < length; ++at) {
    const unsigned char c = UInt8(bytes[at]);
    if (c == word || c == line) {
      *advance = at + (quoted && c == kQuote ? 1 : 0);
      return 1;
    }
  }
  *advance = length;
  return 1;
}

long domestcountchar(fred* value, long start, long end, SInt16 type) { return countchunks(value, start, end, type, false); }

void domestchunkchar(fred* value, long first, long last, long* start, long* end, SInt16 type) {
  findchunk(value, first, last, start, end, type, false);
}

long intlcountchar(fred* value, long start, long end, SInt16 type) { return countchunks(value, start, end, type, true); }

void intlchunkchar(fred* value, long first, long last, long* start, long* end, SInt16 type) {
  findchunk(value, first, last, start, end, type, true);
}

long countchar(fred* value, long start, long end, SInt16 type) {
  static const auto countfun = twobytetext() ? intlcountchar : domestcountchar;
  return countfun(value, start, end, type);
}

void chunkchar(fred* value, long first, long last, long* start, long* end, SInt16 type) {
  if (twobytetext()) {
    intlchunkchar(value, first, last, start, end, type);
  } else {
    domestchunkchar(value, first, last, start, end, type);
  }
}

short oneword(const char* bytes, long length, long* advance, long* wordstart) {
  // 0 not yet known, -1 single-byte, 1 two-byte.
  static SInt16 twobytemode = 0;
  if (twobytemode == 0) twobytemode = twobytetext() ? 1 : -1;
  if (twobytemode < 0 || (!istwobytedelimiter(mainglobals.worddelimiter) && !istwobytedelimiter(mainglobals.linedelimiter))) {
    return domestoneword(bytes, length, advance, wordstart);
  }
  return intloneword(bytes, length, advance, wordstart);
}

long getglyphcount(std::string_view text) {
  const long size = long(text.size());
  return size - twobytecharsbetween(text.data(), 0, size);
}

namespace {

// The characters of a text or a flag's word, read where they lie. Out of line, so that counting a
// number takes no frame.
[[gnu::noinline]] long textlength(const fred* value) {
  const std::string_view text = holdstext(value) ? fredtextview(value) : flagword(value);
  return twobytetext() ? getglyphcount(text) : long(text.size());
}

}  // namespace

void readlength(fred* value) {
  // Nothing is made text to be counted: a number's text is all single-byte characters, counted
  // from its digits.
  longtofred(SInt32(holdsnumber(value) ? numbertextlength(value) : textlength(value)), value);
}
