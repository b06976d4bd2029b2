// The project's pattern table as object properties number it: a handle of a big-endian 16-bit
// count and 8-byte patterns, numbered from 1; objects choose among the first 63.
#pragma once

#include "platform/core/draw/qdtypes.h"

inline constexpr SInt16 kPatternChoices = 63;

// The number of the first pattern of the project record's table equal to the pattern; 0 when none
// is (or the project has no table).
SInt16 patternnumber(Handle projectrecord, const Pattern& pattern);
// Pattern n of the table: false when the table does not hold it.
bool patternat(Handle projectrecord, SInt16 n, Pattern* pattern);
