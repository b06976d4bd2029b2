// Alt lists (typed attachments of objects) and copies of alt and user-property lists.
//
// An alt list is a handle of `alt` entries {type, data}; a user-property list a handle of `uprop`
// entries {key, name, value}. Searches run from the first entry and stop at the first of the type.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Replaces the data of the first entry of the type (disposing the old data) or appends an entry;
// nothing without a list.
OSErr setaltdata(Handle list, Handle data, SInt32 type);
// The data of the first entry of the type; null when none or no list.
Handle getaltdata(Handle list, SInt32 type);
// Disposes the data of the first entry of the type and removes the entry.
void deletealt(Handle list, SInt32 type);
long countalttype(Handle list, SInt32 type);
long numberalthandles(Handle list);
// Disposes the spot's alt list with its data and clears the field.
void clearalt(spot& s);

// Fills the destination with copies of the source's entries that have a name and a value; the
// positions of the others are left cleared.
OSErr copyprop(Handle source, Handle destination);
// *destination (created when null) becomes a copy of the list with copies of its data.
OSErr copyalt(Handle source, Handle* destination);
