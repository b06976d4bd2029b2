// Menu choices back to the current set: a menu result (id high, item low) sends "itemSelect" to
// its item, or acts on the engine's own items; command keys no menu takes become key messages.
#pragma once

#include "platform/core/mactypes.h"

constexpr short kNoSuchMenuItem = 63;

// The sent message's result, 0 for choices that send nothing, 63 when no line or item matches.
short docommand(SInt32 menuresult);
// The key message to the front card window's card; 0 without a visible card window.
short sendmenukey(unsigned char key);
