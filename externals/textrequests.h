// The text requests of externals: lengths, searches, copies between the text forms, numbers and
// truth values written and read.
#pragma once

#include "externals/sdk/kvexternal.h"

// Serves the block's request when it is one of these; false for any other request.
bool textrequest(kvx_xcmdblock* block);
