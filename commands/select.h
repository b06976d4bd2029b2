// The select command: text of a field, the text of the graphic being edited, an object, or no
// selection at all, chosen by script.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// select empty | [before|after] text of object | [before|after] chunk of field | object; words
// that start none of these are evaluated and their value selected as such a phrase.
short comselect(hier* context, atom* atoms, const char* source, Handle variables);
