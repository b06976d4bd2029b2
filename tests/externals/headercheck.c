/* The public header compiles as strict C11, with its layout assertions. */
#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();
