// Object listings: what an object contains, one line each, and whether an object, a variable,
// a file or a folder exists.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// describe(OBJ [, WHAT [, MODE]]): the windows of a project, the cards and backgrounds of a
// window, the cards of a background, the objects of a card or background, the items of a menu.
short fundescribe(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// exists(OBJ), exists(NAME), exists(file W PATH), exists(folder W PATH).
short funexists(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
