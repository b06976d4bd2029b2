// Characters of the script encodings: the table of an encoding, its two-byte lead bytes, and the
// lookups from codes to UTF-16 units and back.
#pragma once

#include "platform/core/cjktables.h"

#include <cstddef>

// Most UTF-16 units one code reads as.
constexpr int kMaxUnitsPerCode = 5;

// A private-use unit that follows a character only to mark which variant of it a code reads as:
// no text of its own, so nothing shows, exports or writes it where no code holds it.
constexpr bool IsPresentationHint(char32_t code) { return code >= 0xF860 && code <= 0xF87F; }

// The table of an encoding base; null for a base with none (Roman and the symbol encodings).
const ScriptTable* ScriptTableOf(UInt32 base);
// Whether the byte begins a two-byte character.
bool IsScriptLeadByte(const ScriptTable& table, UInt8 byte);
// The UTF-16 units a code reads as, and how many; 0 for a code the encoding leaves undefined.
int ScriptUnitsOfCode(const ScriptTable& table, UInt16 code, char16_t units[kMaxUnitsPerCode]);
// The code of a character standing alone; -1 when the encoding has none.
int ScriptCodeOfCharacter(const ScriptTable& table, char32_t character);
// The longest sequence code that the count units begin with, and how many units it takes (0:
// none does).
int ScriptCodeOfSequence(const ScriptTable& table, const char16_t* units, size_t count, UInt16* code);
// The byte type at offset in text that begins at a character boundary: 0 a byte standing alone,
// -1 the first byte of a two-byte character, 1 its second.
SInt16 ScriptByteType(const ScriptTable& table, const UInt8* text, SInt32 offset);
