// Preparing external code for its calls and releasing it: at once while no external code runs,
// otherwise condemned and released at the next idle pass.
#pragma once

#include <cstddef>

#include "externals/coderecords.h"

// Makes a library record callable from the library's bytes; 0 or the loader's error (37, 231-234).
short preparelibrary(XCodeRecord* record, const unsigned char* bytes, std::size_t size, const char* name);
// Releases what preparing made; the record is unprepared afterwards.
void releasecode(XCodeRecord* record);

// Releases one record's code now; an XRTN is told first and loses its event registrations.
void freeaway(XCodeRecord* record);
// Keeps the record for release at idle (once, however often it is condemned); 0, or 37 when the
// list cannot grow.
short condemnaway(const XCodeRecord* record);
// Releases everything condemned.
void killcondemnedaways();
// Drops the code an XRTN asked to unload from its project's directory and loaded list.
void killcode(void* code, file* owner);
// Takes record `index` out of the project's code directory; prepared code is released at once
// outside every call of external code, else condemned.
void dropfromdirectory(file* project, long index);
// Releases (or, inside a call of external code, condemns) all of a closing project's code.
void closeprojectcode(file* project);
