// Ids of the objects of one object list (a card's, a background's or a group's members).
#pragma once

#include "platform/core/mactypes.h"

// An id for a new member of the list: the wanted id when it is not 0 and no member holds it,
// else one above the highest id of the list, never below 100. A member asking for its own id
// therefore always gets a new one.
UInt32 uniqueid(Handle spots, UInt32 wanted);
