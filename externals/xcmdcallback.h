// The callback entry that the call block carries: externals make their requests through it.
#pragma once

#include "externals/sdk/kvexternal.h"

// Serves the request in the block. No request is served yet: every one answers 2, not implemented.
void PxcmdRTcallback(kvx_xcmdblock* block);
