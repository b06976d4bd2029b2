// A page's drawing port: a world whose plain text is kept as text for the printed page while
// everything else is drawn into the world's pixels. Placing it puts the pixels on the page and
// the kept text over them, so a PDF holds the text as text.
//
// Text stays text when it is drawn in srcOr with no face but bold, italic and underline, and
// lies wholly inside the port's clip and visible regions; any other text is drawn into the pixels.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/print/printsystem.h"

struct printport;

// A 32-bit world over bounds, erased white, with the text procedure in place; null when no world
// can be made.
printport* newprintport(const Rect& bounds);
// The port to draw in.
GrafPtr printportgraf(printport* port);
// The source rectangle of the world put over dest on the page, then its kept text, mapped alike.
void placeprintport(printdocument* document, printport* port, const Rect& source, const printrect& dest);
void disposeprintport(printport* port);
