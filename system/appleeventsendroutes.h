// The Apple-event sender the send command hands "send ... to program" to; its subsystem fills the
// route when it is built. Empty: such sends answer 124 ("Not available in this version").
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The path entry, the tokens from `program` on, the text, the variables, the message value (the
// sender releases it), the first token of the message expression and the file flag.
using appleeventsender = short (*)(hier* context, atom* program, const char* text, Handle variables, fred* message,
                                   atom* messagestart, short fileflag);
extern appleeventsender sendae;
