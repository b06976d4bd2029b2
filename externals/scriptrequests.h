// The requests of externals that run script code: messages to the current card, command lines
// run directly, expressions evaluated in the caller's context, and the call's error code.
#pragma once

#include "externals/sdk/kvexternal.h"

// Serves the block's request when it is one of these; false for any other request.
bool scriptrequest(kvx_xcmdblock* block);
