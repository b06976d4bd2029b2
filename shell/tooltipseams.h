// What going to a card calls of the mouse tracking of browse-mode input: declared here with the
// signatures it gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

enum : SInt16 { mousetokenenter = 2104, mousetokenleave = 2105, mousetokenwithin = 2112 };

// Sends the message of the token to the object under the mouse; its result, or 0.
short sendmous(SInt16 token);
// Removes a shown or prepared tooltip.
void cleartooltip();
