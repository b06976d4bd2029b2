// The callback entry that the call block carries: externals make their requests through it.
#pragma once

#include "externals/sdk/kvexternal.h"

// Serves the request in the block, with the current port as it was on entry kept on exit. Result
// 0 on entry; 2 for a request the engine does not have.
void PxcmdRTcallback(kvx_xcmdblock* block);
