// The messages of clicks: sent to an object or to the current card of the current window.
#pragma once

#include "platform/core/mactypes.h"

enum : short { kNavigated = -991, kNotAvailable = 124 };

// The message's result, 0 when no handler took it.
short sendtospot(Handle spots, SInt16 index, const char* message);
short sendtocard(const char* message);
// A result that ends a click: a script error or an abort.
constexpr bool clickfailed(short result) { return result != 0; }
