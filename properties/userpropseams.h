// What the window code and the object setters use of user properties: declared here with the
// signatures that module gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct fred;
struct spot;

// The value of the property `name` (length-prefixed) of a user-property list: 0 with a new value
// in *value, 68 when the list is absent or lacks the name.
short proputil(Handle list, ConstStr255Param name, fred* value);
// Defines a user property with an empty value in the list (in and out: a new list when there was
// none); 0 on success.
short lowdefineprop(Handle* list, ConstStr255Param name);
// Adds (`define`, 2034) or removes (`undefine`, 2205) the entry of the name in the list; *newlist
// is the list the owner holds afterwards and *changed whether it changed. An entry that is already
// there leaves the list alone and puts result text 48 into the result.
short comodproperty(Handle list, Handle* newlist, SInt16* changed, SInt16 command, ConstStr255Param name);
// Removes the entry when its value handle exists and is empty: 0 whether or not it did, 68 when the
// list lacks the name.
short propkillifempty(Handle list, ConstStr255Param name);
// Line n (from 1, empty lines skipped) of the spot's user property `name`; with delimiters, only
// its first piece. An absent property or line gives the empty string and 0; 1 for a missing
// argument.
short getmagicupropitem(const spot* s, ConstStr255Param name, SInt16 n, StringPtr out, ConstStr255Param delimiters);
