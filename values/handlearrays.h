// Handle arrays: growable arrays of fixed-size elements in a handle, and the directory use list.
#pragma once

#include "platform/core/mactypes.h"

// Opens a slot for one element at *index (0-based) and moves the later elements up; an index past
// the end appends and is set to the count; a negative index changes nothing. 0, or the memory
// guard's answer (nothing changed) when short of memory. The caller fills the slot.
short qadd(Handle array, long* index, Size elementsize);
// Removes the element at index; an index outside the array changes nothing.
void qdelete(Handle array, long index, Size elementsize);

// One entry of the directory use list mainglobals.dirlist.
struct dirlistentry {
  SInt16 volume;
  SInt32 dirid;
  SInt32 uses;
};

// Counts one more use of the directory, adding it to the list with 1 use when it is not there.
void addir(SInt16 volume, SInt32 dirid);
