// The engine's periodic work that commands running loops of their own keep alive.
#pragma once

#include "platform/core/mactypes.h"

// The deferred flush of window buffers, when one is pending.
void flushwhenpending(UInt32 ticks);
// The sound queues while a sound plays, then the open movies.
void servemedia(UInt32 ticks);
