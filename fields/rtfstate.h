// State of the RTF reader that other subsystems read.
#pragma once

#include "platform/core/mactypes.h"

// Non-zero while RTF is being read into a field (set by the RTF reader and the drop receivers):
// objects the engine takes from its object stream then keep the size their handler found.
SInt16 parsingRTF();
void setParsingRTF(SInt16 value);
