// A field's text as the destination of a command: the reference read into the destination's
// descriptor, the container value borrowing the text the put will change.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objdest;

// For the field being edited the value borrows its text record's text (range: all of it); for any
// other field its packed text (range: the text between the style elements and the tail), after a
// live record of the shown card was packed into it. 11 for a reference to no spot, 10 for a
// button or graphic; on an error nothing is held.
short fielddestination(hier* context, atom* atoms, const char* text, Handle variables, long* count, objdest* dest);
// The same for a descriptor already read into the destination, which it then holds or, on an
// error, has released.
short spotdestination(objdest* dest);
