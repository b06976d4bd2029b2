// The callback entry that the call block carries: externals make their requests through it.
#pragma once

#include "externals/sdk/kvexternal.h"

// Serves the request in the block. The resource requests are served; every other request answers
// 2, not implemented, until its service is built.
void PxcmdRTcallback(kvx_xcmdblock* block);
