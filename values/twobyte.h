// Two-byte text: the byte-type test of the Japanese script and character walks over byte ranges.
//
// In two-byte mode a character whose first byte is a lead byte occupies that byte and the next
// one. A lead byte at the last position of a range counts as a one-byte character, so that no
// walk ever leaves its range.
#pragma once

#include "platform/core/mactypes.h"

// The byte type of a character's first byte in the Japanese script (the system's byte-type call
// at a character boundary): -1 a lead byte, 0 a single-byte character.
constexpr short charbytetype(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? -1 : 0; }

// Bytes of the character that starts at `at`, never reaching past `end`.
inline long charbytes(const char* text, long at, long end) {
  return charbytetype(UInt8(text[at])) != 0 && at + 1 < end ? 2 : 1;
}

// The number of two-byte characters walking from byte `from` up to byte `to`.
long twobytecharsbetween(const char* text, long from, long to);

// Byte offsets of a text into character positions: each offset is lowered by the two-byte
// characters before it (start counted from the first byte, end on from start). Two-byte mode only;
// offsets are first kept inside the text.
void adjustclickchunk(long* start, long* end, Handle text);
