// The resource book of a project: a copy of the data of a resource found by type and id, or by
// name (name key and name compared) when a name is given.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// 1 with *data a new copy of the resource's data; 0 when the project (may be null) has none.
SInt16 findbookresource(file* project, ResType type, ConstStr255Param name, UInt32 keyorid, Handle* data);
