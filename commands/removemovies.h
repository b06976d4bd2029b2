// The form of remove that closes a window's movies.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The atoms after `movies`: nothing (the current window's movies) or `from` window. 2 for a
// reference that is no window, 19 for words after the statement.
short removemovies(hier* context, atom* atoms, const char* source, Handle variables);
