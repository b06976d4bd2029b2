// The values of the sound and speech functions: sound, filePlayTime, speechBusy, recogState and
// midiNumToName.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// The value of sound, speechBusy or recogState into a new temporary: 0, or 41 for another word.
short soundfunctionvalue(SInt16 word, fred* value);
// filePlayTime: the playing movie sound's time.
short fileplaytimevalue(fred* value);
// midiNumToName: the sound bank's name of the instrument; 118 without a sound bank.
short midinumtoname(SInt32 instrument, fred* value);
