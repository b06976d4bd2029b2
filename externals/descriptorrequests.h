// The engine's own requests of externals on object descriptors and the engine's tables, and the
// answer to a variant of a request the engine does not support.
#pragma once

#include "externals/sdk/kvexternal.h"

// Answers result 3 for a variant of a request the engine does not support, and says so on
// standard error as "XCMD <message>" or "XFCN <message>". On a display the confirmation dialog
// 204 shows the same text, and its first item quits the program the ordinary way.
void forcetrace(kvx_xcmdblock* block);
// Resolves the request's object reference into a descriptor in the external's buffer.
void getread(kvx_xcmdblock* block);
// Serves the block's request when it is one of these; false for any other request.
bool descriptorrequest(kvx_xcmdblock* block);
