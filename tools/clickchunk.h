// What a click into a locked field names: the word (or grouped run) under the point, its line and
// its characters, as the click texts clickText, clickLine and clickChunk read them.
#pragma once

#include "platform/core/mactypes.h"

// Fills the three click texts for the click at pt (card coordinates) on the field at that index.
void lockedclickchunk(Handle spots, SInt16 index, Point pt);
