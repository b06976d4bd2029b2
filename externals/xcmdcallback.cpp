// The callback entry of externals.
#include "externals/xcmdcallback.h"

namespace {
constexpr int16_t kNotImplemented = 2;
}

void PxcmdRTcallback(kvx_xcmdblock* block) { block->result = kNotImplemented; }
