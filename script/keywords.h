// Keyword lookup: the keyword hash built at start-up, and spellings and tokens both ways.
#pragma once

#include "platform/core/mactypes.h"

// The keyword hash: 1362 buckets of 8 slots; a full bucket spills into the slots after it.
inline constexpr int kKeywordBuckets = 1362;
inline constexpr int kKeywordSlots = 10960;
inline constexpr int kKeywordLastSlot = kKeywordBuckets * 8 - 1;

// The ELF symbol-table hash of the System V ABI; 0 for length 0.
UInt32 ElfHash(const unsigned char* bytes, unsigned length);

// Builds the keyword hash into mainglobals.keywordhash and turns the spellings to lower case for the
// rest of the run. 0, 37 (no memory) or 1 (a spelling found no free slot).
short hashtokens();

// The token of a keyword (case of A-Z ignored), or 4 when the word is none; 4 before hashtokens.
SInt16 stringtotoken(const unsigned char* chars, unsigned length);

// The token's primary spelling as a length-prefixed string (lower case once the hash is built),
// or the internal name of a token without one ("unknown" for numbers that name nothing).
const unsigned char* tokentostring(SInt16 token);

// Replaces s by the token's other spellings (those that differ from s apart from case), each
// preceded by a comma; 1 when there is one, else 0.
short getsynonyms(SInt16 token, unsigned char* s);

// Index of a command or function token in mainglobals.handledtokens, -1 for any other token.
constexpr int handledtokenindex(SInt16 token) {
  if (token >= 2001 && token <= 2222) return token - 2001;
  if (token >= 3001 && token <= 3203) return 222 + token - 3001;
  return -1;
}
inline constexpr int kHandledTokenCount = 222 + 203;
