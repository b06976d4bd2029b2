// The head of a `set` statement that names an object, as the object setters read it: declared here
// with the signature the set-head module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objread;

// [the] property of object to: resolves the object into the descriptor and sets *used to the atoms
// of the head, `to` included. keep 0 releases the descriptor at once (counting); keep 1 leaves it
// resolved for the caller's writeobj. Null atoms parse the statement the last call was given.
// 0, 5 when `of` does not follow the property word, 7 when `to` does not follow the object, or
// the reference parsers' error with nothing left resolved.
short dofront(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* descriptor,
              short keep);
