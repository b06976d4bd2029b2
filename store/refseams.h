// What object references need of the open-window list (the window records), the menu bar (the
// menu sets) and the recent-cards list (commands/cardhistory.cpp).
#pragma once

#include "platform/core/mactypes.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"

struct file;
struct wind;
struct menuline;

// A new handle with the long reference of the card visited before the current one, or null when
// there is none.
void getrecent(Handle* text);
