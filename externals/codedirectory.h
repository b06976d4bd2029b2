// Finding a project's external code by name, prepared for its call.
#pragma once

#include "externals/coderecords.h"

// 1 with a copy of the first matching record of the project's code directory, prepared; 0 when
// the project is null, no record matches or the code cannot be prepared.
short lowfind(ConstStr255Param name, UInt32 key, file* project, SInt8 calltype, XCodeRecord* out);
// 1 with a copy of the first prepared record of the project's loaded list of that call type and
// name; else 0.
short findloaded(ConstStr255Param name, UInt32 key, file* project, SInt8 calltype, XCodeRecord* out);
// Appends a record to the project's loaded list, made when missing; 0 or 37.
short appendloaded(file* project, const XLoadedRecord& entry);
