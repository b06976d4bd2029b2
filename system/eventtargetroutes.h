// The engine's own program address for program linking (the `address` global), from the event
// targets of inter-process events; their subsystem fills the route when it is built. Empty:
// `the address` answers 124 ("Not available in this version").
#pragma once

#include "platform/core/mactypes.h"

// Fills out with "eppc://", this machine's address, "/" and the program's name, or the empty
// string when either cannot be had; gives out back.
using addressreader = StringPtr (*)(StringPtr out);
extern addressreader getaddress;
