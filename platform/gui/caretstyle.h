// The caret's blink time and the selection colour, from the platform's style.
#pragma once

#include "platform/core/draw/qdtypes.h"

// Ticks between two blinks of the caret: half of the platform's cursor flash time (30 when the
// platform gives none).
UInt32 GetCaretTime();
// The colour selections are shown in.
void LMGetHiliteRGB(RGBColor* color);
