// The number function: counts of windows, cards, objects, menus, movies, monitors, and of the
// lines, items, words or characters of a text.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// `the number of THING`, `number of THING` or `number(THING)` as a new integer value.
short funumbr(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
