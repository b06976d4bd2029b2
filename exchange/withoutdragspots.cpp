// The engine without drags of objects: none starts.
#include "exchange/dragspotseams.h"

OSErr PickSpot(const EventRecord*, const objread*) { return 0; }
OSErr PickSelectedSpots(const EventRecord*) { return 0; }
