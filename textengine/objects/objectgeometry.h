// Where an embedded object stands in its text and changing its size and baseline (with undo).
#pragma once

#include "textengine/txtypes.h"

struct TXObjectPlacement {
  SInt16 height;
  SInt16 width;
  SInt16 baseline;
};

// The object's frame in its owner's port coordinates; kTXErrNoObject (objecthandlers.h) when no
// run holds it.
OSErr TXGetObjectFrame(TXObjectHandle object, LongRect* frame);
OSErr TXSetObjectSize(TXObjectHandle object, Point size);
OSErr TXSetObjectBaseline(TXObjectHandle object, SInt16 baseline);
OSErr TXSetObjectPlacement(TXObjectHandle object, const TXObjectPlacement* placement);
