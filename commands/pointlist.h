// A list of points read from a statement: the numbers of one expression list taken in pairs.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Reads the comma-separated expressions at the atoms into a new handle of points (4 bytes each,
// v then h) that the caller disposes; *used covers the list. 2 for an empty list or an odd count
// of numbers, 39 for a missing comma in a pair, 209 for a number outside 16 bits, or the
// evaluation's error, with nothing left allocated.
short getloclist(hier* context, atom* atoms, const char* source, Handle variables, long* used, Handle* points);
