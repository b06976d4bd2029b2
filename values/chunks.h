// Counting and finding lines, items, words and characters of a text, in one- and two-byte text.
//
// A range is a pair of byte offsets into the value's text (start, end exclusive). Chunk numbers
// count from 1; number 0 selects an empty range at the start, numbers past the end an empty range
// at the end. The finders leave their bookkeeping in `addcount` and `delcount` for the
// destination reader. The value must already be in text form (inline or handle).
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

struct fred;

// Chunk types.
enum : SInt16 { kChunkLine = 8001, kChunkItem = 8002, kChunkWord = 8003, kChunkChar = 8004 };

// Line or item delimiters missing before the wanted chunk (written only past the end of a range).
extern SInt32 addcount;
// Set by each search: lines and items -1 when the chunk runs to the range end, 1 when a delimiter
// ends it; words the run of word delimiters after the last word; otherwise 0.
extern SInt32 delcount;

// The two-byte flag of the settings resource, read afresh.
bool twobytetext();

// Single-byte workers.
short domestoneword(const char* bytes, long length, long* advance, long* wordstart);
long domestcountchar(fred* value, long start, long end, SInt16 type);
void domestchunkchar(fred* value, long first, long last, long* start, long* end, SInt16 type);

// Two-byte workers. The word scan follows the single-byte rules walking characters, a delimiter
// above 255 matching as its lead and trail byte in sequence.
short intloneword(const char* bytes, long length, long* advance, long* wordstart);
long intlcountchar(fred* value, long start, long end, SInt16 type);
void intlchunkchar(fred* value, long first, long last, long* start, long* end, SInt16 type);

// Dispatchers: countchar and oneword choose their worker once per run, chunkchar on every call.
long countchar(fred* value, long start, long end, SInt16 type);
void chunkchar(fred* value, long first, long last, long* start, long* end, SInt16 type);
short oneword(const char* bytes, long length, long* advance, long* wordstart);

// Tells the line, item and word finders that the bytes start..end of `text`, whose change count was
// `changesbefore`, were replaced by `inserted` bytes: a position they remember before the edit
// stays theirs, any other is forgotten.
void chunktextedited(Handle text, UInt64 changesbefore, long start, long end, long inserted);

// Characters of a text (two-byte characters count once).
long getglyphcount(std::string_view text);
// Replaces the value by its length in characters, an integer.
void readlength(fred* value);
