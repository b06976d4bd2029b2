// The open-window entries: the list `windlist` of the global record, searched and changed by copy.
#pragma once

#include "platform/gui/draw/port.h"
#include "shell/windowentry.h"

struct CQDProcs;

// Each search runs from the first entry and copies the first match into *out (1), or answers 0
// and leaves *out alone.
SInt16 getwind(WindowRef window, wind* out);
SInt16 getflip(UInt32 windserial, wind* out);
// The first entry of that project and window number whose window is still a live window.
SInt16 haswind(const file* project, SInt32 windnumber, wind* out);
// The entry at a position of the list, from 0 (1), or 0 past its end.
SInt16 getnthwind(SInt16 index, wind* out);
// Writes the current entry back to the list and makes a copy of the entry current.
void makecurrent(const wind* entry);
// Overwrites the entry of that window (1), or answers 0.
SInt16 putwind(WindowRef window, const wind* entry);
// Points the entry of a window re-created in place at its new window.
SInt16 putwindowref(WindowRef old, WindowRef replacement);
// Appends an entry: 0, or 37 (out of memory) with the list unchanged.
SInt16 addwind(const wind* entry);
// Removes the entry of a window after closing its movies: 1, or 0 when there is none.
SInt16 dumpwind(WindowRef window);
// The number of entries of a project.
SInt16 totwind(const file* project);

GrafPtr currport();
void openport(GrafPtr* port);
void closeport(GrafPtr port);
void setstdprocs(CQDProcs* procs);
// Drops a window port's own drawing procedures (the metal erase procedures).
void setstandarderaseprocs(GrafPtr port);
// Hands the current window's card, background and window record and the project's record and
// window book back to the object cache.
void releasecurrentobjects();
// Start-up's hook for when no project is opened: there is nothing to do.
void inithome();
