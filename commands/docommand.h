// The do command, the line collector it shares with the Apple-event handling, and reset.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

inline constexpr long kLongestLine = 8192;

// One line from *text up to the next return or NUL, capped at kLongestLine bytes, into a new
// handle (*line; null without memory); *truncated (when given) is set to 1 for a capped line.
// *text is left at the character that ended the line; 1 when that is a return, else 0.
short collectoreturnlong(const char** text, Handle* line, SInt16* truncated);
// do text: its lines run one by one as statements of the running handler, in its variables, up
// to the first empty line; 14 for a line longer than kLongestLine, else the first failing line's
// error.
short comdo(hier* context, atom* atoms, const char* source, Handle variables);
// reset doubleClickTime | paint: the next click never the second of a double click, or the paint
// settings back to their defaults; 2 for another word.
short comreset(hier* context, atom* atoms, const char* source, Handle variables);
