// The movie function: movie(id, command ...) reads and changes a movie that plays with a
// controller.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// movie(id [,] set|get|start|stop|idle|remove|copy|nudge|trigger ...): 0 or a script error.
short funmovie(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
