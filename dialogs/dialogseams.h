// The dialog that a later part of the engine brings (the instrument list): declared here with the
// call the ask command makes, and answering 124 until it is built.
#pragma once

#include "platform/core/mactypes.h"

// The instrument list of `ask instrument`: 0 or a script error.
short askinstrument(ConstStr255Param prompt, long number, Handle variables);
