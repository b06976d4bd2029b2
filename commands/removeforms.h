// The forms of remove that close movies and take picture filters off graphics.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The atoms after `movies`: nothing (the current window's movies) or `from` window. 2 for a
// reference that is no window, 19 for words after the statement.
short removemovies(hier* context, atom* atoms, const char* source, Handle variables);
// The atoms at `filter` (filter index-or-name of graphic) or `filters` (filters of graphic). 5
// without `of`, 2 for an object that is no graphic or a line; the reference's errors.
short removefilters(hier* context, atom* atoms, const char* source, Handle variables);
