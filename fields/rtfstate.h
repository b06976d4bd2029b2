// State of the RTF reader that other subsystems read.
#pragma once

#include "platform/core/mactypes.h"

// Non-zero while an RTF document is being read into a field.
extern SInt16 parsingRTF;
