// The project's pattern and brush lists as the paint tools read them: outside data, every index
// clamped to the list.
//
// Pattern list: a big-endian 16-bit count, then 8-byte patterns. Brush list: 16 by 16 one-bit
// masks of 32 bytes each (2 bytes a row, top row first) with no count; the older form, a 16-bit
// count then 8 by 8 shapes of 8 bytes, is read by widening each shape into the top-left of a
// 16 by 16 mask. The two forms never share a size (32n bytes against 2 + 8n).
#pragma once

#include <array>

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"

using brushmask = std::array<UInt8, 32>;

// Pattern number (0-based) of the list: past the end the last one; no pattern at all: black.
Pattern patternof(Handle patterns, SInt16 number);
// Brush number (0-based) of the list: past the end the last one; an empty or damaged list
// gives a single dot.
brushmask brushof(Handle brushes, SInt16 number);
