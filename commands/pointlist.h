// A list of points read from a statement: the numbers of one expression list taken in pairs.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Reads the comma-separated expressions at the atoms into a new handle of points (4 bytes each,
// v then h) that the caller disposes; *used covers the list. The list's text is then read as
// plain arithmetic numbers (values/arithmetictext.h), never run. 2 for an empty list or an odd
// count of numbers, 13 for a piece that is no arithmetic, 39 for one that goes on where a comma
// belongs, 209 for a number outside 16 bits, or the evaluation's error, with nothing allocated.
short getloclist(hier* context, atom* atoms, const char* source, Handle variables, long* used, Handle* points);
