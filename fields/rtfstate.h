// State of the RTF reader that other subsystems read.
#pragma once

#include "platform/core/mactypes.h"

// Non-zero while an RTF document is being read into a field. The RTF reader is not built yet,
// so it stays 0.
extern SInt16 parsingRTF;
