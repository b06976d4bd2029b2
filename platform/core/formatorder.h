// Bidirectional text: the visual order of the style runs of a line, and which characters of a
// text run right to left.
#pragma once

#include "platform/core/mactypes.h"

#include <cstddef>
#include <vector>

// Answers whether run number styleRunIndex (counted from firstFormat) runs right to left.
using StyleRunDirectionProcPtr = Boolean (*)(SInt16 styleRunIndex, void* dirParam);

// ordering[i] becomes the run (firstFormat..lastFormat) drawn i-th from the left, by the Unicode
// bidirectional reordering of runs on a line whose main direction is right to left when lineRight
// is set. An empty range leaves ordering alone.
void GetFormatOrder(SInt16* ordering, SInt16 firstFormat, SInt16 lastFormat, Boolean lineRight,
                    StyleRunDirectionProcPtr rlDirProc, void* dirParam);

// For each UTF-16 unit, whether the Unicode bidirectional algorithm resolves it right to left;
// each paragraph's direction is that of its first strong character (left to right without one).
std::vector<bool> RightToLeftUnits(const char16_t* units, std::size_t count);
