// The message sender: delivers one message along a message path.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// Send kinds.
enum : short { kSendEngine = 1, kSendStatement = 2, kSendExternal = 3, kSendDo = 5, kSendFunction = 6 };

// Runs the message whose first token is `message` from the path entry on; a function call gets
// its result in `returnslot` (null for a command). 0, a script error number or a control code.
short sendmes(hier* path, atom* message, const char* text, Handle variables, fred* returnslot, short kind);

// Sends a message (length-prefixed) to the current card of a window along the whole message path:
// kind 0 sends nothing while messages are locked. The handler's result, -1000 when none took it.
short cardsend(ConstStr255Param message, short kind, struct OpaqueWindowPtr* window);
// Sends a message to the object at the index of a spot list, then on along its path (card,
// background, window, project); kind 0 sends nothing while messages are locked, kind 2 does.
short spotsend(short kind, Handle spots, short index, ConstStr255Param message, struct OpaqueWindowPtr* window);
