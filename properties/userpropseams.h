// What the window code reads of user properties: declared here with the signature that module
// gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// The value of the property `name` (length-prefixed) of a user-property list: 0 with a new value
// in *value, 68 when the list is absent or lacks the name.
short proputil(Handle list, ConstStr255Param name, fred* value);
// Defines a user property with an empty value in the list (in and out: a new list when there was
// none); 0 on success.
short lowdefineprop(Handle* list, ConstStr255Param name);
// Removes the property `name` when its value handle exists and is empty: 0 whether or not it went,
// 68 when the list lacks it.
short propkillifempty(Handle list, ConstStr255Param name);
