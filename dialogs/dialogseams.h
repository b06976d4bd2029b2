// The dialogs that later parts of the engine bring (the icon chooser, the instrument list):
// declared here with the calls the ask command makes, and answering 124 until they are built.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The icon chooser of `ask icon`, the instrument list of `ask instrument`: the rest of the
// statement after the command word; 0 or a script error.
short askicon(hier* context, atom* atoms, const char* source, Handle variables);
short askinstrument(ConstStr255Param prompt, long number, Handle variables);
