// Matching a search text against field characters in the five search modes of the find command,
// and walking the fields of a spot list until one matches.
//
// Modes: 0 (no mode word) whole words at the start of a run, widened to the run; `chars`
// anywhere; `word` bounded on both sides; `whole` and `string` take the search text as one piece
// (spaces included), bounded on both sides or anywhere. The others split the search text at
// spaces and need every word somewhere in the field; the first word's range is the match. A class
// is the word-character class of the search word's first byte (wordchar, values/textsearch.h);
// the edges of the text count as the other class. Only A-Z and a-z match apart from case.
#pragma once

#include "platform/core/mactypes.h"
#include "script/tokens.h"

struct spot;

namespace findmatch {

// The mode is the token of the word after `find`, or 0 when there is none.
enum : SInt16 { modewords = 0, modechars = tkchars, modeword = tkword, modewhole = tkwhole, modestring = tkstringword };

// The last accepted match: byte offsets into the searched characters, end exclusive.
struct matchrange {
  SInt32 tempbeg = 0;
  SInt32 tempend = 0;
};

// 1 when the word is found in the text under the mode (its range in *found), else 0; 0 for an
// empty word and for an unknown mode. With twobyte, positions step over two-byte characters.
short stringinstring(const char* text, SInt32 textlength, const char* word, SInt32 wordlength, SInt16 mode,
                     bool twobyte, matchrange* found);
// Searches characters under the mode: 1 with the range in *found, else 0. An empty search text,
// or in the split modes one of spaces only, matches nothing.
short searchcharacters(const char* text, SInt32 textlength, const char* search, SInt32 searchlength, SInt16 mode,
                       bool twobyte, matchrange* found);
// The characters of a field's packed text; false when the text is damaged (its run table or tail
// would pass the handle's end), which then matches nothing.
bool fieldcharacters(const spot& s, const char** text, SInt32* length);
// A field that a find looks into: a field, not a list (outside the text tool), not dontSearch.
bool searchable(const spot& s);

// Walks the list from index `first` (layer 4 a card's list, 5 a background's) for the first field
// that matches, honouring the find state's field restriction: 1 with findoff, findbeg and findend
// of the find state set, else 0.
short findque(Handle list, SInt16 first, SInt16 layer, SInt16 mode, const char* search, SInt32 searchlength);

}  // namespace findmatch
