// What object references need of the open-window list (the window records), the menu bar (the
// menu sets) and the recent-cards list; navigation defines the last, not built yet.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"

struct file;
struct wind;
struct menuline;

// A new handle with the text of the most recent card reference, or null when there is none.
void getrecent(Handle* text);
