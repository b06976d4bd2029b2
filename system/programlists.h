// The running programs, as lists of their names.
#pragma once

#include "platform/core/mactypes.h"

// The names of the running processes (their command names), one per line, in process order.
void buildprograms(Handle text);
