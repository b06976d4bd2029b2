// A stand-in for the user-property reader and define operation over real property lists (uprop
// records with name and value handles), for tests and benchmarks of the window code.
#pragma once

#include "platform/core/mactypes.h"

// Disposes a property list with its names and values.
void disposelist(Handle list);
