// The built-in command dispatch: the end of the message path for a command statement that no
// handler took.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// A command function: (context, atoms at the command word, source, variables); 0, a negative
// system code or a script error number, never recorded by the function itself.
using commandproc = short (*)(hier*, atom*, const char*, Handle);

// Runs the built-in command of the statement at the atoms; a positive result is recorded at the
// statement's first token and returned.
short syscom(hier* context, atom* atoms, const char* source, Handle variables);
// Lets the message sender reach the dispatch.
void installcommandhooks();
// Message names without a built-in action end quietly (0); any other word in the command
// position is no command (1).
short comothers(hier* context, atom* atoms, const char* source, Handle variables);
