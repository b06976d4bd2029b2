// What limits a card window's size: the "minimumSize" and "maximumSize" user properties, the
// card it shows, and the flag that makes a change of size a change of the stored object.
#pragma once

#include "shell/windowentry.h"

// The property of the background, else of the window object, as a size (h width, v height).
bool sizeproperty(const wind& entry, const char* name, Point* size);
// The grow limits {min height, min width, max height, max width}: the global ones, then the
// properties; minima at least 20 and maxima at least the minima whatever the properties say.
Rect windowsizelimits(const wind& entry);
// The window may not show more than its card (the global setting, or the object's flag 0x4000).
bool limitedtocard(const wind& entry);
// The background's flags word; 0 without a background.
UInt32 backgroundflags(const wind& entry);
// Stores a content rectangle in the window object and marks it changed (a failure is reported).
void storewindowrect(const wind& entry, const Rect& r);
// Pulls the scroll values back so that the view does not pass the card's right or bottom edge.
void pullscrollvalues(const wind& entry);
