// The engine's version, as the build gives it, and the one scripts see.
#include "shell/version.h"

const char* kvversion() { return KV_VERSION; }

const char* scriptversion() { return "4.72 Player"; }
