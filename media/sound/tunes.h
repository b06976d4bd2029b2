// The tune queue: melodies of play instrument, rendered and played one after another, and the
// looping background tune.
#pragma once

#include <vector>

#include "platform/core/mactypes.h"
#include "platform/media/mediaplatform.h"

struct hier;
struct atom;

// play [forever] instrument number notes …, atoms at the instrument number.
short playinstrument(hier* context, atom* atoms, const char* source, Handle variables, bool forever);
// The note texts of the statement at the atoms (an optional tempo first): 0 or a script error.
short buildtunesequence(hier* context, atom* atoms, const char* source, Handle variables, SInt16* polyphony,
                        Handle* sequence);
// The header of the instrument's tune, or null with *error 118 (no synthesizer) or 209 (no tone).
Handle buildtuneheader(SInt32 instrument, SInt16 polyphony, short* error);
// The tune idle step.
void checktunes();
void stoptunes();
bool tunesqueued();
// The sound bank's name of an instrument, empty when it has none; false without a sound bank.
bool instrumentname(SInt32 instrument, Str255 out);
// The sound bank's instruments in number order; empty without a sound bank.
std::vector<bankinstrument> bankinstruments();
// Whether a tune is queued or the background tune loops.
bool tuneplayerbusy();
