// What input handling calls of the message path: sending a message to the current card of a
// window, or to an object and the levels behind it. Declared here with the signatures the message
// path gives them and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// The handler's result: -1000 when no handler took it, > 0 a script error, -998 aborted. Kind 0
// messages are skipped while messages are locked, kind 2 are not.
short cardsend(ConstStr255Param message, short kind, void* window);
short spotsend(short zero, Handle spots, short index, ConstStr255Param message, void* window);
