// Alt lists (typed attachments of objects): reading, replacing and removing an entry's data.
//
// An alt list is a handle of `alt` entries {type, data}. Searches run from the first entry and
// stop at the first of the type. Declared here for the picture objects; defined with the object
// cache (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// Replaces the data of the first entry of the type (disposing the old data) or appends an entry;
// nothing without a list.
OSErr setaltdata(Handle list, Handle data, SInt32 type);
// The data of the first entry of the type; null when none or no list.
Handle getaltdata(Handle list, SInt32 type);
// Disposes the data of the first entry of the type and removes the entry.
void deletealt(Handle list, SInt32 type);
