/* An external built for an interface version the engine does not have. */
#include "kvexternal.h"

__attribute__((visibility("default"))) const int32_t kvx_abi_version = KVX_ABI_VERSION + 1;
__attribute__((visibility("default"))) const struct kvx_host* kvx_host = 0;

__attribute__((visibility("default"))) void kvx_main(kvx_xcmdblock* block) { block->passFlag = 1; }
