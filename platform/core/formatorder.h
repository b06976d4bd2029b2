// The visual order of the style runs of a line of bidirectional text.
#pragma once

#include "platform/core/mactypes.h"

// Answers whether run number styleRunIndex (counted from firstFormat) runs right to left.
using StyleRunDirectionProcPtr = Boolean (*)(SInt16 styleRunIndex, void* dirParam);

// ordering[i] becomes the run (firstFormat..lastFormat) drawn i-th from the left, by the Unicode
// bidirectional reordering of runs on a line whose main direction is right to left when lineRight
// is set. An empty range leaves ordering alone.
void GetFormatOrder(SInt16* ordering, SInt16 firstFormat, SInt16 lastFormat, Boolean lineRight,
                    StyleRunDirectionProcPtr rlDirProc, void* dirParam);
