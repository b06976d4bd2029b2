// The engine's version, as the build gives it.
#include "shell/version.h"

const char* kvversion() { return KV_VERSION; }
