// The edit commands: cut, copy, paste, clear (and the delete forms it shares), undo and redo of
// what has the person's attention: text, selected objects, a card.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

short comcut(hier* context, atom* atoms, const char* source, Handle variables);
short comcopy(hier* context, atom* atoms, const char* source, Handle variables);
short compaste(hier* context, atom* atoms, const char* source, Handle variables);
short comundo(hier* context, atom* atoms, const char* source, Handle variables);
short comredo(hier* context, atom* atoms, const char* source, Handle variables);
// The clear command; null atoms (no argument) clear the current selection.
short comclear(hier* context, atom* atoms, const char* source, Handle variables);
