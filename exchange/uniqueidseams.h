// What making a new spot calls of the clipboard code: declared here with the signature that
// module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// A spot id that no spot of the list uses (the second argument is 0).
UInt32 uniqueid(Handle spots, short zero);
