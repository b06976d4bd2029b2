// Putting values into containers: the one writer behind put, the arithmetic commands and delete.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/mactypes.h"
#include "script/tokens.h"

struct objdest;
struct fred;

// Preposition tokens.

// Writes the value into the destination's range (into), before or after it. The value and the
// destination's container value are released (a variable's copy writes its new content back), and
// so is a field's descriptor. 0 or a script error number; 124 for field text and the selection
// while the fields' writers are not installed.
short pututil(objdest* dest, fred* value, SInt16 preposition);
// Replaces the bytes start..end of h by count bytes of source; 0, or 37 with h unchanged.
short doinsert(const char* source, long count, Handle h, long start, long end);
// Replaces the bytes start..end of h, whose size the caller holds, by the pieces one after the
// other, none of which may lie in h; 0, or 37 with h unchanged.
short insertpieces(std::span<const std::string_view> pieces, Handle h, long size, long start, long end);
