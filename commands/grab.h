// The grab command: the card's content or one object dragged with the mouse while the button
// stays down, optionally kept inside a rectangle.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// grab [within rect] | grab object [with msg] [within rect]: returns when the button is up (at
// once when it already is); an object that is not in the current window is left alone (0); 66
// for an empty rectangle around an object.
short comgrab(hier* context, atom* atoms, const char* source, Handle variables);
// The bound widened around its centre to at least the object's width and height, then the object
// moved (never resized) into it: right to its left edge, down to its top, left to its right edge
// and up to its bottom, in that order.
void clampRect(Rect* bound, Rect* object);
