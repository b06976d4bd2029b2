// The icon chooser of `ask icon`: the person picks an icon of the project, of the shared file or
// of the system's standard icons, in dialog 1400 or on the console.
//
// The console: the prompt, the shown list's name and count (and its selected icon), then the
// buttons; a reply names a button, an icon number of the project's or the shared file's list or a
// system type code (then OK); empty and the end of input are OK, the escape line Cancel.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The rest of the statement after the word `icon`: the prompt, then `id <icon>` and `via
// <object>` in any order. `it` gets 0 (Cancel, or OK with nothing selected), empty (the third
// button), the system icon's code with "icns", or the number, kind and project path of the icon
// chosen (and "collision" when a shared-file icon shares its number with the project's). 0 or a
// script error.
short askicon(hier* context, atom* atoms, const char* source, Handle variables);
