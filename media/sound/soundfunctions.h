// The values of the sound and speech functions: sound, filePlayTime, speechBusy, recogState and
// midiNumToName.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// Whether the word is one of the argument-less sound and speech functions.
bool issoundfunction(SInt16 word);
// Its value into a new temporary: 0 or an error.
short soundfunctionvalue(SInt16 word, fred* value);
// midiNumToName: the sound bank's name of the instrument; 118 without a sound bank.
short midinumtoname(SInt32 instrument, fred* value);
