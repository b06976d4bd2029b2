// The "mouseDrop" decision: a message sent before a drop changes anything, and what its handler's
// ending (accept, ignore, refuse, a true result, an error) says the drop does next.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

// What a drop does after "mouseDrop": its default action, nothing more because the handler took
// it (the drop accepted), or nothing at all (refused).
enum class dropoutcome { standard, takenover, refused };

// The outcome of a send that ran with `the result` emptied before it. For favorite flavors there
// is no default action: what would run it is taken over. A script error is reported here.
dropoutcome mousedropoutcome(short sent, bool favorite);

// Empties the result, sends "mouseDrop" (with the offset when it is not negative) to the object,
// or to the card (the background while editing it) when the list is null, and reads the outcome.
dropoutcome sendmousedrop(WindowRef window, Handle list, SInt16 index, SInt32 offset, bool favorite);

// Whether the window is still open with the object of that id at that place, after a handler
// that may have closed it or deleted the object.
bool dropstillthere(WindowRef window, Handle list, SInt16 index, UInt32 id);
