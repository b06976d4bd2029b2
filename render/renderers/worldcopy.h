// Drawing that a port recording a picture cannot take as it is (blended or masked pixels): the
// drawing is composed in a temporary world over the rectangle, then copied into the port.
#pragma once

#include <functional>

#include "platform/core/mactypes.h"
#include "platform/gui/draw/port.h"

// The port records rather than shows: a picture is being defined in it, or objects are being
// drawn into another port (portdrawing).
bool portrecords(GrafPtr port);
// Makes a world of the main depth over the rectangle, runs compose with it current (given the
// port drawn into, to copy a backdrop from), then copies the world into that port with the
// transfer mode, black on white, and puts the port's colours back. Nothing is drawn when no world
// can be made.
void drawthroughworld(const Rect& r, SInt16 mode, const std::function<void(GrafPtr port)>& compose);
