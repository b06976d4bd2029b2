// The head of a `set` statement that names an object: [the] property of object to.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// Reads the head at the atoms (at `the` when it has one) into the zeroed descriptor and sets *used
// to the head's atoms, `to` included. Null atoms read the statement of the running setter again.
// keep 0 counts only (the descriptor is released at once); keep 1 leaves it resolved for the
// caller's writeobj. 0, 5 without of/in, 7 without `to` (nothing left resolved), or the
// reference's error.
short dofront(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* descriptor,
              SInt16 keep);

// dofront counting the head of a statement that must name a spot: 0 with *used, 11 for another
// object, or dofront's error; nothing is left resolved.
short spotfront(hier* context, atom* atoms, const char* source, Handle variables, long* used);

// The value of a set statement at the atoms after `to`, with nothing after it: 0 with the value
// for the caller to dispose, 19 for words left or the expression's error with nothing held.
short setvalueafter(hier* context, atom* at, const char* source, Handle variables, fred* value);
// setvalueafter read as a number or as a boolean: 0 or the first error, nothing held.
short setlongafter(hier* context, atom* at, const char* source, Handle variables, SInt32* number);
short setboolafter(hier* context, atom* at, const char* source, Handle variables, SInt16* on);

// A whole set statement whose value is one expression: the head counted, the value evaluated, the
// statement's end checked (19 for words left), then the head resolved. 0 with the descriptor
// resolved for the caller's writeobj and the value for the caller to dispose; on an error nothing
// is held and the value is empty.
short setvaluestatement(hier* context, atom* atoms, const char* source, Handle variables, objread* descriptor,
                        fred* value);

// setvaluestatement with the value read as a string of at most 255 bytes: 0 with the descriptor
// resolved for the caller's writeobj, or the error with nothing held.
short settextstatement(hier* context, atom* atoms, const char* source, Handle variables, objread* descriptor,
                       Str255 text);

// The object reference at the atoms after `of`: a chunk of a container through `destination`,
// naming the container's field with the chunk flag set (another container names no object; an
// `item` that is no chunk falls back to an object, as in item 2 of menu 1), anything else
// through scanobj. 0 with *count atoms read, or the reader's error with nothing resolved.
short readofobject(hier* context, atom* atoms, const char* source, Handle variables, long* count,
                   objread* descriptor);

// The statement that dofront reads again for null atoms. The setter dispatch makes each `set`
// the running one while its setter runs, so that a `set` run while the value is evaluated leaves
// the outer statement in place; the previous one is given back for restoring.
atom* runningsetstatement(atom* statement);
