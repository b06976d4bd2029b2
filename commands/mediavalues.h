// What the printing, sound and speech, and movie subsystems answer for the argument-less words
// about them. Each subsystem fills its entry when it starts; an empty entry gives the answer of
// an engine without it: printing is not supported, nothing plays, no voice speaks.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

