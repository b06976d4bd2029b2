// The dial command: a number played as touch tones, or sent to a modem on a serial device.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// One step of dialing by tones: a tone resource (its 'snd ' id) heard in a slot of the ticks, or a
// silence of the ticks (id 0).
struct dialstep {
  SInt16 tone;
  UInt32 ticks;
};

// The steps the text dials: each key with a tone is its tone in a slot of 10 ticks, a comma a
// silence of 60, anything else is skipped.
std::vector<dialstep> dialsteps(std::string_view text);
// dial N [with modem [C]]: 0, 2 for another form, 221 when the modem cannot be dialed, or the
// error of an expression.
short comdial(hier* context, atom* atoms, const char* source, Handle variables);
