// The send command: a message run at once as a command, sent to an object's message path, or
// handed to the Apple-event sender.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objread;

short comsend(hier* context, atom* atoms, const char* text, Handle variables);
// The message to the object the descriptor names, along the send routine of its kind; messages
// sent this way pass the lock on messages. 2 for no object, 79 when it is not reachable.
short lowsend(ConstStr255Param message, hier* context, Handle variables, const objread* descriptor);
short lowsendlong(Handle message, hier* context, Handle variables, const objread* descriptor);
// The words of the message text (cut at spaces and commas) that name a variable of the table
// replaced by the variable's text; spaces and commas after the last word are dropped.
short substitute(Handle message, Handle variables, Handle* out);
