// The object getter group `propspot`, the kind of any object, and the test of a graphic reference.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct spot;

// [the] property of object; with `the` and no object, the default for new objects.
short propspot(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// [the] kind of object: item, menu, button, field, graphic, card, background, window or project.
short propkind(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// 1 when the atoms begin a graphic reference (graphic, card graphic, bkgnd graphic).
short isgrcont(const atom* atoms);
// The current value of a theme button: the chosen item of a bevel button's pop-up menu, else the
// stored control value.
SInt16 spotcurrentvalue(const spot& s);
