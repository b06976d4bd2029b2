// The location getter and setter groups (loc, rect, left … botRight of spots, windows,
// backgrounds and the pointer) and the size groups (backSize, windowSize, size, freeSize, owner).
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

short proploc(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short setloc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
short propsize(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short sethesize(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
