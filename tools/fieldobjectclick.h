// A click in a locked field's text on an embedded picture is offered to scripts first.
#pragma once

#include "platform/core/mactypes.h"
#include "store/iotalookup.h"

// Sends "clickFieldObject <position>, <id>, "PICT"" to the field when the clicked object (the
// clicked-object index, and what the click's text computation read of it) is a picture iota; true when a script took the click (no built-in clickFieldObject ran), with the
// message's result in *result. Link iotas send nothing: their tracking does not exist yet.
bool fieldobjectclick(Handle spots, SInt16 index, const iotafields& object, short* result);
