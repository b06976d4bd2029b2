// The dialogs that later parts of the engine bring (the file, folder, volume and picture
// choosers, the program chooser, the list and icon choosers, the save dialog): declared here with
// the calls the answer and ask commands make, and answering 124 until they are built.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// A chooser of answer's kinds 1 (file) to 4 (picture) with up to three file types and the
// extensions of the statement: 0 with name, volume and folder filled, 1 when nothing was
// chosen, or a script error.
short runchooser(short kind, short typecount, const Str255 types[3], short extensioncount, short h, short v,
                 Str255 name, SInt16* volume, SInt32* folder);
// The program chooser of `answer program`, the list chooser of `ask list`, the icon chooser of
// `ask icon`, the instrument list of `ask instrument`: the rest of the statement after the
// command word; 0 or a script error.
short answerprogram(hier* context, atom* atoms, const char* source, Handle variables);
short asklist(hier* context, atom* atoms, const char* source, Handle variables);
short askicon(hier* context, atom* atoms, const char* source, Handle variables);
short askinstrument(ConstStr255Param prompt, long number, Handle variables);
// The save dialog of `ask file`: 0 with name, volume and folder filled, 1 when cancelled.
short runsavedialog(ConstStr255Param prompt, ConstStr255Param proposed, short h, short v, Str255 name,
                    SInt16* volume, SInt32* folder);
