// What the rendering code calls of the object cache: declared here for the object cache, which
// defines them (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct file;

// Fetches a store record's object through the cache (one more use): 0 or the store error.
SInt16 getvir(file* f, UInt32 storeid, Handle* object);
// Releases one use of a cached object: 0, 0x68 no file, 0x66 not cached.
SInt16 putvir(file* f, UInt32 storeid);
