// Finding a resource in a project's resource book (store record 3) through the object cache.
//
// The book (a book head block): the i16 page count 14 bytes in, then from byte 16 one 6-byte
// entry per page {i16 entry count, u32 store id of the page}. A page block holds from byte 2 its
// 16-byte entries {u32 store id of the resource object, u32 resource id, u32 name key, four-
// character type}. Every count is checked against the block that holds it, since the book comes
// from the project file: a walk never reads past a block, and a damaged book finds nothing.
#pragma once

#include <functional>

#include "platform/core/mactypes.h"
#include "store/cardindex.h"

struct file;

// 1 when the project holds a resource of the type with that name (name key and name, case
// aside) or, for a null name, that id: *id is its resource id and, when data is not null, *data
// a new handle with a copy of its data (null when the copy fails). `accept`, when given, must
// also take the resource's data. 0 when there is none or the book cannot be read.
SInt16 lowrez(file* project, OSType type, ConstStr255Param name, UInt32 keyornumber, SInt32* id, Handle* data,
              bool (*accept)(Handle data) = nullptr);

// Walks the entries of a fetched resource book in order, each page fetched for its walk and
// released after: the 0-based position of the first entry `match` takes, else -1.
SInt32 findinbook(file* project, Handle book, const std::function<bool(SInt32 position, const bookentry&)>& match);
// The 0-based position of the first entry of the type with that name (case aside), else -1.
SInt32 nametoindex(file* project, Handle book, OSType type, ConstStr255Param name);
// The 0-based position of the first entry of the type and resource number, else -1.
SInt32 idtoindex(file* project, Handle book, OSType type, SInt32 number);

// Walks the project's resources of the type in book order, each with its id, name and data (the
// data stays the project's: copy what is kept); ends at the first that `visit` answers true for.
// 1 when one did.
SInt16 walkresources(file* project, OSType type,
                     const std::function<bool(SInt32 id, ConstStr255Param name, Handle data)>& visit);
