// Rotate, reshape and pick: polygon turns and the editing handles of polygons and arcs, a custom
// window's shape, and object drags started from a script.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// rotate poly: the selected polygons of the edited layer show rotation handles. rotate poly
// object, degrees: the polygon turned about its centre. 2 without `poly` or for an object that is
// no button, field or graphic; 218 for one that is no polygon; 39 without the comma; 9 for an
// angle that is no whole number; 19 for words after it.
short comrotate(hier* context, atom* atoms, const char* source, Handle variables);
// reshape arc | poly | window: reshape handles on the selected arcs or polygons, or the current
// window's custom shape computed again; 2 for another word, 19 for words after it.
short comreshape(hier* context, atom* atoms, const char* source, Handle variables);
// pick [up] selected | object: a drag of the selected objects (when the mouse lies on one) or of
// the object, in the current window, from the mouse location of the current event, while drag
// and drop is allowed. Never fails: anything missing does nothing.
short compick(hier* context, atom* atoms, const char* source, Handle variables);
