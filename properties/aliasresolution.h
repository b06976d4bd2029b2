// Files named to a property by path or bare name, followed through an alias (a symbolic link).
#pragma once

#include "platform/core/mactypes.h"

// The handle holds an HFS path (no NUL), or a bare name looked up in the engine's working folder.
// When it names an alias the contents become the HFS path of the alias's target. 0, or 227 when
// nothing exists there or the target's path cannot be made (the handle then unchanged).
short resolvenamethrualias(Handle path);
