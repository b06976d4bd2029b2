// The running programs, as lists of their names.
#pragma once

#include "platform/core/mactypes.h"

// The names of the user's running programs, one per line, as the platform's process list gives them.
void buildprograms(Handle text);
