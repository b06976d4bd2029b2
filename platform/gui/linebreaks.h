// Where lines of script text may break, by the Unicode line-breaking rules.
#pragma once

#include "platform/core/mactypes.h"

#include <vector>

// The byte offsets in (0, length] of text in the script encoding where a line may begin, in
// order; each lies between whole characters. Empty for an encoding without a table here.
std::vector<SInt32> ScriptLineBreakOffsets(UInt32 encoding, const char* text, SInt32 length);
