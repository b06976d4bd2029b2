// Deleting every store record of a window: its cards, their backgrounds, its card index pages and
// the window object itself.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// Deletes through the cache; a background shared by several cards goes once. Store failures are
// fatal.
void trashobjects(file* f, SInt32 windowstoreid);
