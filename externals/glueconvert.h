// The engine's roads to the glue's document conversions: a handle holding a document becomes the
// document's plain text (Mac Roman, '?' for what it cannot hold, CR line ends).
#pragma once

#include "platform/core/mactypes.h"

enum : OSErr { kNothingConverted = -4960 };
