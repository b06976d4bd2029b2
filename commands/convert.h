// The convert command and the reading of a value as a point in time.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The value's text as seconds since 1904: a whole number is the seconds themselves (signed, at
// most 2^53 either way); seven comma-separated whole numbers are year, month, day, hour, minute,
// second and day of the week (the first three and the last at least 1; fields beyond their ranges
// carry); any other text is read as a date and time in the user's locale. 0, or 2 when the text is
// no date or time.
short getlongdatetime(const fred* value, SInt64* seconds);

// convert container to format [and format]: the container gets the point in time it holds in the
// format or formats; an empty container or one that holds no date or time is left alone and `the
// result` says "invalid date or time". 7 without `to`; 2 for an unknown format or words after.
short comconvert(hier* context, atom* atoms, const char* source, Handle variables);
