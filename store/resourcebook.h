// Finding a resource in a project's resource book (store record 3) through the object cache.
//
// The book (a book head block): the i16 page count 14 bytes in, then from byte 16 one 6-byte
// entry per page {i16 entry count, u32 store id of the page}. A page block holds from byte 2 its
// 16-byte entries {u32 store id of the resource object, u32 resource id, u32 name key, four-
// character type}. Every count is checked against the block that holds it, since the book comes
// from the project file: a walk never reads past a block, and a damaged book finds nothing.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// 1 when the project holds a resource of the type with that name (name key and name, case
// aside) or, for a null name, that id: *id is its resource id and, when data is not null, *data
// a new handle with a copy of its data (null when the copy fails). `accept`, when given, must
// also take the resource's data. 0 when there is none or the book cannot be read.
SInt16 lowrez(file* project, OSType type, ConstStr255Param name, UInt32 keyornumber, SInt32* id, Handle* data,
              bool (*accept)(Handle data) = nullptr);
