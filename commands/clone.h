// The clone command: copies of the selected objects or of one object, in their own layer or on
// another card, background or window, without touching any clipboard.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct wind;

// clone [selected] objects | object [with message] [to destination [with message]]
//   [at location [with message]]: the result lists the copies' long ids, one a line.
short comclone(hier* context, atom* atoms, const char* source, Handle variables);
// Appends the long id of the list's last object to the text, after a return when it is not empty:
// 0, 1 (no text) or 37.
short appendidtohand(const wind* entry, Handle spots, Handle text);
