// Quitting: the shutdown sequence and the quit and menuKey commands.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Ends the run: mode 1 hands the current window and card to the editor with the project. Returns
// only when the quit was vetoed or abandoned (0) or closing a window failed (its error); 124 when
// a service it needs is not part of this build.
short shutdown(SInt16 mode);

// Releases the page format, the print settings and the print session, each when present.
void releaseprinting();

short comquit(hier* context, atom* atoms, const char* source, Handle variables);
short comenukey(hier* context, atom* atoms, const char* source, Handle variables);
