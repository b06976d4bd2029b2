// The list scrolling of the mouse wheel (whose event HandleFakeMouseWheelEvent of
// shell/windowmanagement.h handles), shared with the list choosers.
#pragma once

#include "platform/gui/lists.h"

// Scrolls the list by rows (positive: down), kept within its rows: 1 when it moved.
SInt16 wheelist(SInt16 rows, ListHandle list);
