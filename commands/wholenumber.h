// Operands read from the expression at the atoms: a whole number, as the commands with counts
// read theirs, and a text of at most 255 bytes.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// *used covers the expression; the evaluation's or the conversion's error, else 0.
short wholenumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* out);
// The value's text, cut to 255 bytes; *used covers the expression. 0 or the evaluation's error.
short textoperand(hier* context, atom* atoms, const char* source, Handle variables, long* used, Str255 text);
