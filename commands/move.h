// The move command: an object slid along a path of points a step at a time, or the positions of
// that path put into a container.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// move object to|relative points [nudge|jump n] [wait ticks] [until [mouse] [click]] [into container]
short comove(hier* context, atom* atoms, const char* source, Handle variables);

