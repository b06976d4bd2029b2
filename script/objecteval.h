// A message or function call delivered to the object a descriptor names, through the builder of
// its kind; the send command and calls `via` an object both go this way.
#pragma once

#include "platform/core/mactypes.h"

struct atom;
struct fred;
struct hier;
struct objread;

// 2 for no object or the program, 79 when the object is not in an open window or the menu is
// not in the menu bar (also for objects inside field text), else the builder's result.
short loweval(const objread* descriptor, atom* tokens, const char* text, Handle vars, fred* returnslot, short kind);
// fn(args) via object: the evaluator's route (evalhooks.viacall).
short viacall(hier* context, atom* call, atom* reference, const char* text, Handle vars, long* used, fred* value);
