// What painting needs of paint selection and paint text, which are not part of this build yet.
// Until they are, no selection or paint text can exist: the commits find nothing to stamp into
// the image, the paint text tool answers that it is not available, and the paint cursors stay
// the arrow.
#pragma once

#include "platform/core/mactypes.h"

// Stamp the paint text, the lasso selection and the rectangle selection into the paint image and
// drop them.
void killtext();
void killasso();
void killselect();
// The paint text tool's click: a result code for the paint message step.
SInt32 dotext(Handle spots, Point pt);
// Sets the cursor of the paint tool over the point.
void paintcurs(Point pt);
