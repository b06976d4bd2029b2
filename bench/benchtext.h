// The text that editing benchmarks work in: 100 KB of words in paragraphs of about 600 bytes.
#pragma once

#include <string>

#include "textengine/txtypes.h"

inline constexpr SInt32 kBenchTextSize = 100 * 1024;

// A record of the bench text with undo on, laid out over a 400 by 400 view in the current port;
// the caller disposes it.
TXHandle newbenchtext();
// The same for a text of the caller's.
TXHandle newbenchtext(const std::string& text);
