// The cycle command: a rotation of a range of the 8-bit screen palette's colours.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// cycle all | first to last [slow | fast | very slow | very fast] [step | n times]: the statement
// is read and checked (7 without `to`; 2 for an empty range, another speed word, a count below 1
// or without `times`; 19 for words after the count). No screen here has an indexed palette, so
// there is nothing to rotate and a valid statement answers 0.
short comcycle(hier* context, atom* atoms, const char* source, Handle variables);
