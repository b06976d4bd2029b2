// What the project life cycle calls of going to a card and opening windows: declared here with
// the signature that module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct form;

// Opens a project's window at the referenced card and sends the opening messages (start-up flag:
// during start-up; invisible: the window stays hidden); 0, -991 when a handler moved elsewhere
// meanwhile, or an error number.
short openwindow(form* reference, SInt16 startup, SInt16 invisible);
