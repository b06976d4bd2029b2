// A whole number read from the expression at the atoms, as the commands with counts read theirs.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// *used covers the expression; the evaluation's or the conversion's error, else 0.
short wholenumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* out);
