// A click in a locked field's text on an embedded picture or link is offered to scripts first.
#pragma once

#include "platform/core/mactypes.h"
#include "store/iotalookup.h"

// Sends "clickFieldObject <position>, <id>, "PICT"" to the field when the clicked object (the
// clicked-object index, and what the click's text computation read of it) is a picture iota; a
// link iota is tracked first and, released on it, sends its link form with the kind, the target
// and a text link's text. True when a script took the click (no built-in clickFieldObject ran),
// with the message's result in *result.
bool fieldobjectclick(Handle spots, SInt16 index, const iotafields& object, short* result);
