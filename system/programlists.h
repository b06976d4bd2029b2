// Lists of what the system holds: running programs, mounted volumes.
#pragma once

#include "platform/core/mactypes.h"

// The names of the running processes (their command names), one per line, in process order.
void buildprograms(Handle text);
// The names of the mounted volumes, the boot volume first, one per line.
void buildvolumes(Handle text);
