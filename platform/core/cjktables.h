// Character tables of the script encodings Japanese (1), traditional Chinese (2), Korean (3),
// Hebrew (5) and simplified Chinese (25).
#pragma once

#include "platform/core/mactypes.h"

#include <array>
#include <span>

// A code (a byte, or lead byte x 256 + trail byte) that reads as one UTF-16 unit.
struct ScriptCharacter {
  UInt16 code;
  char16_t unit;
};

// A code that reads as several UTF-16 units (a character with its presentation hints), unused
// units 0.
struct ScriptSequence {
  UInt16 code;
  std::array<char16_t, 5> units;
};

// The codes of one encoding base, each list in code order. The read-only characters read as a
// character that the encoding writes with another code (Hebrew's left-to-right forms of ASCII).
struct ScriptTable {
  UInt32 base;
  std::span<const ScriptCharacter> characters;
  std::span<const ScriptSequence> sequences;
  std::span<const ScriptCharacter> readOnly;
};

extern const std::array<ScriptTable, 5> kScriptTables;
