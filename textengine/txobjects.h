// Embedded-object descriptors of a record's object list: releasing one when the last style
// run using it goes.
#pragma once

#include "textengine/txtypes.h"

// Unlinks the object from its owner's list and releases it: through the type's free routine
// when its handler table has one (whose result is returned), else by releasing its data.
// nilHandleErr for a null object.
OSErr _TXFreeObject(TXObjectHandle object);
