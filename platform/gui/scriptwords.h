// Words and character kinds of script text by the Unicode rules, in byte offsets of the text
// that never fall inside a two-byte character.
#pragma once

#include "platform/core/mactypes.h"

enum class ScriptCharacterKind { letter, digit, symbol, blank, punctuation };

struct ScriptCharacterInfo {
  ScriptCharacterKind kind;
  bool ascii;    // a letter of the seven-bit range
  bool twoByte;  // the character takes two bytes
};

// [start, end) of the word holding the character at byte `at` of text in the encoding, by the
// toolkit's word boundaries. False for an encoding without a table here.
bool ScriptWordBounds(UInt32 encoding, const char* text, SInt32 length, SInt32 at, SInt32* start, SInt32* end);
// The kind of the character that byte `offset` belongs to; text begins at a character boundary.
// False for an encoding without a table here.
bool ScriptCharacterAt(UInt32 encoding, const char* text, SInt32 offset, ScriptCharacterInfo* info);
