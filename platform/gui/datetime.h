// Dates and times as the user's locale writes them: the short, long and abbreviated date, the
// time with and without seconds, and the patterns behind them.
//
// Patterns use the toolkit's date pattern letters (d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH,
// mm, ss, AP). The abbreviated date is the long one with short day and month names; the long time
// is the short one with seconds and never a zone. A locale that names no language (C, POSIX)
// writes as United States English does.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

enum class dateform : short { shortdate, longdate, abbrdate };

// Patterns in UTF-8.
std::string datepattern(dateform form);
std::string timepattern(bool withseconds);

// Seconds since 1904-01-01 00:00 local time (as GetDateTime64 counts them) written in Mac Roman;
// a character Mac Roman lacks becomes '?'.
std::string formatdate(SInt64 seconds, dateform form);
std::string formattime(SInt64 seconds, bool withseconds);
