// Whether a path names an existing folder, and which.
#pragma once

#include "platform/core/mactypes.h"

// Non-zero when the path (colon-separated, POSIX or relative, as the path resolver reads them)
// names an existing folder; then *folderid and *volume name it.
short dirthere(Handle path, SInt32* folderid, SInt16* volume);
