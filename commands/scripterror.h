// The built-in scriptError command: the last stop of a script error that no handler took.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// scriptError n: closes the files scripts opened, then shows the error alert for n (clamped to
// 16 bits). 0, or -998 when the alert was cancelled so that the running script stops.
short comerror(hier* context, atom* atoms, const char* source, Handle variables);
