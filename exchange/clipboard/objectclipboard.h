// Cut, copy, paste and clear of the selected objects of a card window through the object scrap,
// and the preamble that ends editing before objects change. Copy and cut also put a picture of
// the copied objects on the system clipboard.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct wind;

// The result that ends an operation quietly: a handler went elsewhere, changed the objects or
// kept a field open.
constexpr short kQuietStop = -991;

// Ends paint, text-graphic and field editing: the first non-zero result, kQuietStop when a
// handler changed the objects or a field stays open, else 0.
short putdownstuff();

// Each sets its flag when it copied, cut or pasted anything; 0, 37 (memory) or a handler's error.
// Copy and cut take the selected background objects and, unless the background is being edited,
// the selected card objects.
short objectcopy(wind* w, short* copied);
short objectcut(wind* w, short* cut);
short objectclear(wind* w);
// Into the layer being edited of the current window, centred in its interior when the objects
// would miss it; the pasted objects get new ids and stay selected.
short objectpaste(short* pasted);

// Sends each selected object of the list its delete message ("deleteGraphic", "deleteButton",
// "deleteField"): 0, a handler's error, or kQuietStop when a handler changed the objects.
short sendelete(WindowRef window, Handle spots);

// Gives the colour table the standard 256-entry shape: the seed, entry i value i, entry 0 white
// and entry 255 black; the other colours stay.
void cleanclut(Handle table, SInt32 seed);
