// Card colour tables: the table a card or background names by id, from the project's resources,
// the shared file's, or else the engine's default table for the main screen's depth ('clut'
// 1000 at 8 bits and above, 1001 at 4, 1002 at 2). Every answer is a new copy the caller owns.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct file;

// 1 with *table a new copy when the project holds a 'clut' of the id; 0 otherwise (untouched).
SInt16 lowclut(file* project, SInt32 id, CTabHandle* table);
// Always a new table: the project's, the shared file's, or the default one.
void getclut(file* project, SInt32 id, CTabHandle* table);
// The default table's id for the main screen's depth.
SInt16 defclutid();
