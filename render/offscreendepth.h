// Re-making the shared offscreen world at another depth: on request (the bufferMode property)
// and when the screen's depth changes (checked every idle pass).
#pragma once

#include "platform/core/mactypes.h"

// Re-creates the world at depth 1, 8, 16 or 32: true on success (the picture cache is purged);
// false for any other depth (nothing changes) or when it cannot be made (re-made at maindepth).
Boolean ChangeOffScreenDepth(SInt32 depth);
// Follows the current device's depth: re-creates the world and redraws the current window when
// it changed since the last call (the first call only records it).
void resyncoffscreen();
