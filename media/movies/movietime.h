// The movie time text: hours, minutes, seconds and frames joined by colons, frames counted at 30
// a second whatever the time scale.
#pragma once

#include "platform/core/mactypes.h"

inline constexpr short kErrBadTime = 140;

// The time (in 1/scale s) as its text, each part two digits or more.
void formatmovietime(SInt32 time, SInt32 scale, StringPtr out);
// The text as a time in 1/scale s: the last number read is the frames, those before it the
// seconds, minutes and hours; 0..2^31-1. 0, or 140 when the text holds no number.
short stringtotimevalue(SInt32 scale, ConstStr255Param text, SInt32* out);
