// open and close: windows and projects, and the media, printing and resource forms routed to
// their services.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

struct file;

// Removes the project's menus and closes its windows, the last listed first; each is found again
// by its serial, since closing handlers may open or close windows. 0, -991 or a closing error.
short closeprojectwindows(file* project);

short comopen(hier* context, atom* atoms, const char* source, Handle variables);
short comclose(hier* context, atom* atoms, const char* source, Handle variables);
