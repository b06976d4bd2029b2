// What the pick command calls of the drag code, declared here with the signature the drag code
// gives it and defined by it (the program's stand-in starts no drag).
#pragma once

#include "platform/core/mactypes.h"

struct EventRecord;
struct objread;

// Starts a drag of the object the descriptor names from the event's mouse location (global
// coordinates); 0 or the drag's error.
OSErr PickSpot(const EventRecord* event, const objread* descriptor);
// Starts a drag of every selected object of the current window's edited layer.
OSErr PickSelectedSpots(const EventRecord* event);
