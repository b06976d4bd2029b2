// The channel the dial command plays its touch tones on.
#pragma once

#include "platform/core/mactypes.h"

struct pcmbuffer;

// Opens the channel: false when there is no sound output.
bool tonechannelopen();
// The 'snd ' resource (format 2 only) followed by silence to the end of its slot of `ticks`: 0, or
// 22 when it is not a sampled sound of that format. A tone longer than its slot is kept whole.
short toneslot(Handle sound, UInt32 ticks, pcmbuffer* out);
// Queues the tone in its slot after the tones before it: the silence between keys is in the
// stream, so tones that a busy machine plays late still sound apart. 0 or 22, as toneslot.
short tonechannelplay(Handle sound, UInt32 ticks);
// Queues a silence of `ticks` after the tones before it.
void tonechannelpause(UInt32 ticks);
// Waits until what is queued has sounded (a second at most), then closes the channel.
void tonechannelclose();
