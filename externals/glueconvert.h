// The engine's roads to the glue's document conversions: a handle holding an HTML, PDF, Word XML or
// web archive document becomes the document's plain text (Mac Roman, '?' for what it cannot hold, CR
// line ends); the conversions are declared with the dropped files' (system/textimportseams.h).
#pragma once

#include "platform/core/mactypes.h"

enum : OSErr { kNothingConverted = -4960 };
