// setWindow and autoSize: another open window made current for the running script, and the
// anchored objects of a window laid out again.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// setWindow window: the open window becomes the current one without coming to the front. 2 for
// a reference to something else, 19 for words after it, 61 for a window that is not open.
short comsetwindow(hier* context, atom* atoms, const char* source, Handle variables);
// autoSize window | card | background: the anchored objects of the named layers laid out for the
// window's size, the card drawn again. 2 for a reference to anything else, 61 for a window that is
// not open.
short comautosize(hier* context, atom* atoms, const char* source, Handle variables);
