// The selected rows of list fields: hilitedLines set and read, hilitedText read.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// set [the] hilitedLines of field to n [, n …]: exactly the rows given (each clamped to the
// rows there are) are selected; the value is read whole before any row changes.
short sethilited(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// The selected rows of the descriptor's list field: empty when its window is not open; the list
// is loaded first when it has none.
short hilitedlines(const objread& d, fred* value);
// The texts of the selected rows joined by returns: 132 when the window is not open, 43 for a
// field that is no list, empty when its list is not loaded.
short hilitedtext(const objread& d, fred* value);
