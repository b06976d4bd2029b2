// The user-property drop mask: object levels whose user-property lists are discarded on load.
#pragma once

#include "platform/core/mactypes.h"

// 1 when the level's bit is set in mainglobals.userpropdropmask (bits: 1 project, 2 window,
// 4 background, 8 card, 16 spot, 32 menu, 64 menu item; zero at start and never set by the engine).
short theyMustDie(SInt32 bit);
