// The work of group and ungroup on an object list, also routines the externals call. A header of
// its own: the property tables name a type setgroup.
#pragma once

#include "platform/core/mactypes.h"

// The selected graphics become the members of a new group graphic appended to the list (selected
// buttons and fields are deselected either way); nothing with fewer than two. 0.
short setgroup(Handle list);
// The members of every selected group replace it at the front of the list, selected, with new
// ids. 0.
short setungroup(Handle list);
