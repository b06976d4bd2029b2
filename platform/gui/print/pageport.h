// A port that draws straight onto a document's page: shapes and lines go to the page as vector
// paths, text as text, and colour pixel maps copied as they are as images at their own
// resolution, each clipped by the port's clip and visible regions as the screen clips it.
//
// Every call is also drawn into the port's own pixels, so that they always hold what the screen
// would show. A call the page cannot express as it stands (inverting, the arithmetic and hilite
// modes, patterns other than solid ones, text in a mode other than or, bitmaps that are coloured
// as they are copied) puts those pixels of the call's box on the page instead: it then
// prints exactly as it shows, over what came before it. A native control's pixels, where the
// picture notes them, give way to the control's widget drawn on the page.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/print/printsystem.h"

struct pageport;

// A port over bounds whose drawing lands on the page at dest (points); null when its pixels
// cannot be made. The page's drawing state is kept until the port is disposed.
pageport* newpageport(printdocument* document, const Rect& bounds, const printrect& dest);
// The picture (framed by frame) replayed onto the page at dest through a page port at the
// printer's resolution, as far as a port's pixels may go: what prints as pixels is as fine as the
// printer prints. False when the port's pixels cannot be made.
bool drawpictureonpage(printdocument* document, PicHandle picture, const Rect& frame, const printrect& dest);
// The port to draw in.
GrafPtr pageportgraf(pageport* port);
void disposepageport(pageport* port);
