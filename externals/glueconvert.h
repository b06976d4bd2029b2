// The engine's roads to the glue's document conversions: a handle holding an HTML, PDF, Word XML or
// web archive document becomes the document's plain text (Mac Roman, '?' for what it cannot hold, CR
// line ends); the conversions are declared with the dropped files' (system/textimportseams.h).
#pragma once

#include "platform/core/mactypes.h"

enum : OSErr { kNothingConverted = -4960 };

// A new handle in *out (null first) holding the path of a fresh temporary RTFD package, without a
// terminator: in HFS form for the encoding 0 (Mac Roman), else as POSIX text in UTF-8. 0 (with
// *out null when the glue gives no path), 211 without the glue, or the error of the allocation or
// the path's conversion.
OSErr TempRTFDPathNameHFS(Handle* out, UInt32 encoding);
