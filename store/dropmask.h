// The user-property drop mask: object levels whose user-property lists are discarded on load.
#pragma once

#include "platform/core/mactypes.h"

// Bits: 1 project, 2 window, 4 background, 8 card, 16 spot, 32 menu, 64 menu item. Zero at start
// and never set by the engine itself.
extern SInt32 userpropdropmask;

// 1 when the level's bit is set.
short theyMustDie(SInt32 bit);
