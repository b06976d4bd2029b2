/* A library that states the external interface but has no kvx_main. */
#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();
