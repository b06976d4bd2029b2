// The number property: first the built-in number function, then an object's position.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] number of …: what the number function makes of the phrase (the number of cards, of the
// words of a text …); when the function cannot take it, its error is forgotten and the phrase
// names an object whose position is read.
short propnumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
