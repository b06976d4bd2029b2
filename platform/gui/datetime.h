// Dates and times as the user's locale writes them: the short, long and abbreviated date and the
// time with and without seconds.
//
// The abbreviated date is the long one with short day and month names; the long time
// is the short one with seconds and never a zone. A locale that names no language (C, POSIX)
// writes as United States English does.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

enum class dateform : short { shortdate, longdate, abbrdate };

// Seconds since 1904-01-01 00:00 local time (as GetDateTime64 counts them) written in Mac Roman;
// a character Mac Roman lacks becomes '?'.
std::string formatdate(SInt64 seconds, dateform form);
std::string formattime(SInt64 seconds, bool withseconds);
