// The dialogs that later parts of the engine bring (the program chooser, the icon chooser, the
// instrument list): declared here with the calls the answer and ask commands make, and answering
// 124 until they are built.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The program chooser of `answer program`, the icon chooser of `ask icon`, the instrument list of
// `ask instrument`: the rest of the statement after the command word; 0 or a script error.
short answerprogram(hier* context, atom* atoms, const char* source, Handle variables);
short askicon(hier* context, atom* atoms, const char* source, Handle variables);
short askinstrument(ConstStr255Param prompt, long number, Handle variables);
