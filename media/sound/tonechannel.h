// The channel the dial command plays its touch tones on.
#pragma once

#include "platform/core/mactypes.h"

// Opens the channel: false when there is no sound output.
bool tonechannelopen();
// Queues the 'snd ' resource (format 2 only) after the tones before it: 0, or 22 when it is not a
// sampled sound of that format.
short tonechannelplay(Handle sound);
// Waits until what is queued has sounded (a second at most), then closes the channel.
void tonechannelclose();
