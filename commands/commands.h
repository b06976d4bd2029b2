// The built-in command dispatch: the last stop of a command message that no script and no
// external handled.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Runs the built-in command of the token on the rest of the statement; 0 or an error number
// (positive results are recorded here). Reached through scripthooks.syscom.
short syscom(hier* path, atom* command, const char* text, Handle variables);
