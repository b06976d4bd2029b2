// The names and ids of objects: [the] [short|long|abbr] name|id of object, and setting a name or
// an id with every index, title and counter that follows it.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The getter groups: a form word first (propcase), the name, the id.
short propcase(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short propname(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short propid(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// The setter groups. A new id already used in its group (the window's cards, the backgrounds of
// a window, one card's or background's objects) changes nothing and leaves result text 71.
short setname(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
short setid(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
