// The global-variable requests of externals: a global's text read, and stored.
#pragma once

#include "externals/sdk/kvexternal.h"

// Stores the external's text into the global named by the request, making the global when there
// is none; result 1 when the name is refused or memory is short.
void setglob(kvx_xcmdblock* block);
// Serves the block's request when it is one of the global requests; false for any other request.
bool globalrequest(kvx_xcmdblock* block);
