// Developer dumps of a handle's bytes into a text file, raw or as a C array declaration.
//
// Dumps go to the folder "Kestravox Diagnostics" in the engine's default folder, under the given
// name with ".txt" appended; a file already there is never replaced: the dump takes the next free
// name ("Table 2.txt", "Table 3.txt", ...). Names are cut at 253 bytes, the longest that leaves
// room for the file's sidecar.
#pragma once

#include "platform/core/mactypes.h"

// 0, or the first system error (the memory error for a null handle).
OSErr writehandtofile(Handle h, ConstStr255Param name);
OSErr dumphandtofile(Handle h, ConstStr255Param name);
