// User-property lists: the named texts that scripts, native controls, the window code and
// externals hang on objects, read and changed on a bare list.
//
// A list is a handle of `uprop` entries {name key (getkey), name handle, value handle} in the
// order they were defined; an owner without user properties holds no list. Indexes are 0-based.
// Every routine answers 0 or 68 (no list, no such name, an index out of range); a value made is
// a new temporary (37 when memory runs out).
#pragma once

#include "platform/core/mactypes.h"

struct fred;
struct spot;

// A new value holding a copy of the entry's text.
short proputil(Handle list, ConstStr255Param name, fred* value);
short proputilidx(Handle list, SInt32 index, fred* value);
// The entry's value handle itself: the list keeps it.
short prophandutil(Handle list, ConstStr255Param name, Handle* out);
short prophandutilidx(Handle list, SInt32 index, Handle* out);
// Replaces the entry's text with the value's; the caller reports the owner's change.
short modproperty(Handle list, ConstStr255Param name, fred* value);
short modpropertyidx(Handle list, SInt32 index, fred* value);
// Removes the entry when its value handle exists and is empty; 0 whether or not it went.
short propkillifempty(Handle list, ConstStr255Param name);
// The names of the entries in list order, separated by commas, without the reserved names (two
// leading underscores): the text of `userProperties`. Empty for no list.
short propuserutil(Handle list, fred* value);
// Line n (from 1, empty lines skipped) of the object's property `name` into out; with delimiters,
// only the line's first piece split at any of them. An absent property or line gives an empty
// string and 0; a missing object, name or out gives 1.
short getmagicupropitem(spot* object, ConstStr255Param name, SInt16 n, StringPtr out, ConstStr255Param delimiters);
// Disposes the entry's name and value and takes it out of the list (the list may end up empty).
void removeuprop(Handle list, SInt16 index);
// Names beginning with two underscores belong to the engine and externals, not to scripts.
bool reservedpropname(ConstStr255Param name);
