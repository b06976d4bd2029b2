// Adding and deleting a project's resources by type and name: the one home for every command and
// service that stores a named resource in the project store.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// Stores a copy of the data under the type and name and lists it at the end of the resource book
// with the book's next resource number, which it gives; 0 (nothing changed) when memory for
// three times the data is short, the project cannot be written or the volume lacks room. The
// data handle stays the caller's. Store errors are fatal.
SInt32 addres(OSType type, ConstStr255Param name, Handle data, file* project);
// Deletes the first resource of the type and name, when there is one.
void delres(OSType type, ConstStr255Param name, file* project);
// Deletes the resource at the book's 0-based position: its record, then its entry, and flags the
// book as changed. The store's error, nothing changed, when it refuses the record (105: in use);
// paramErr for a position outside the book.
OSErr delresat(file* project, Handle book, SInt32 position);
