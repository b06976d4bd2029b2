// The global-variable requests of externals: a global's text read, and stored.
#pragma once

#include <functional>

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"

struct fred;
struct varentry;

// The global variable of the name (its key, then its name apart from case), or null.
varentry* findglobal(ConstStr255Param name);
// Stores into the global's value, first making the global (shared, at the end of the table) when
// there is none; 0, the refusal of the name (18, 97), the store's error, or 37.
short storeglobal(ConstStr255Param name, const std::function<short(fred*)>& store);

// Stores the external's text into the global named by the request, making the global when there
// is none; result 1 when the name is refused or memory is short.
void setglob(kvx_xcmdblock* block);
// Serves the block's request when it is one of the global requests; false for any other request.
bool globalrequest(kvx_xcmdblock* block);
