// Calling XCMD and XFCN externals: a message no handler took is offered to the external of its
// name before the built-in command or function.
#pragma once

#include "externals/coderecords.h"

struct fred;

// Finds and calls the external of the message's name: a command without returnslot, a function
// with it. *found 0 when no external answered (the result is then 0, or the error that kept the
// call from being made); 1 with -1000 when the external passed the message; 1 with 0 or a script
// error when it ran.
short xlookup(hier* path, atom* message, const char* text, Handle variables, short* found, fred* returnslot);
// The bytes of a handle up to its first zero byte as a new handle without terminator; an empty
// handle, with the call block's result 1, when the handle is not live or the copy cannot be made.
Handle makezerohand(Handle h);
// Releases the first `count` argument handles of the call block: disposed, or for a variable
// passed by reference (its flag 1) kept without the zero byte the call added.
void dumpargs(SInt16 count, const SInt16* flags);
// Records where the call state lives, for externals handed the global record.
void initxcmdinfo();
