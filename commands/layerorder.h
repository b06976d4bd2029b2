// The layer commands: bringFront and sendBack move the selected objects of the layer being edited
// in front of or behind the others; shuffleForward and shuffleBack move each one place.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

short combring(hier* context, atom* atoms, const char* source, Handle variables);
short comshuffle(hier* context, atom* atoms, const char* source, Handle variables);
