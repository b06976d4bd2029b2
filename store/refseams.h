// What object references need of the open-window list, the menu bar and the recent-cards list.
// The window records, menus and navigation define these; tests bring doubles.
#pragma once

#include "platform/core/mactypes.h"

struct file;
struct wind;
struct menuline;

// 1 with the entry copied when an open window of the project has that window number, else 0.
short haswind(file* f, SInt32 windownumber, wind* out);
// 1 with the line and its index when the current menu set shows that menu of the project, else 0.
short hasmenu(file* f, SInt32 menunumber, menuline* out, SInt16* lineindex);
// The current menu set's lines (`menuline` records) and their number.
Handle currentline();
SInt16 currentnumlines();
// A new handle with the text of the most recent card reference, or null when there is none.
void getrecent(Handle* text);
