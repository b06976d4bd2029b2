// Opening and closing a bitmap graphic for painting, dragging out a new one, and the drawing
// set-ups every paint tool shares.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"

struct spot;
struct GrafPort;

// Keeps or opens painting for a paint tool's click on the list: 0 painting is open on the graphic
// under the point; -992 a new graphic was dragged out and opened (nothing sent); -993 nothing to
// paint; 37 memory short; another value is a handler's error.
SInt32 firstbits(Handle spots, Point pt);
// Opens painting on the graphic at the index, sending "openPaint" when send is set: 0, 37 or the
// handler's error. Does nothing while a graphic is open.
SInt32 putupbits(Handle spots, SInt16 index, SInt16 send);
// Commits and closes painting: the "closePaint" result; 0 when nothing is open.
short putdownbmap();
// Turns a 1-bit image into an 8-bit one in the paint colour table: 0 or 37.
short convertocolor(spot* s);
// Makes a paint port current with a normal pen, black on white (the port has the paint colour
// table).
void portup(GrafPort* port);
// Clears the mask world over the port's bounds.
void erasebwport(GrafPort* port);
// The pen and fill setups of the current port from the drawing settings.
void pencolorup();
void fillcolorup();
// Shows an area of the paint image in the paint window.
void showpaintarea(const Rect* area);
// The first step of every paint tool: firstbits for the click. True when painting is open to
// draw in; otherwise *result is what the tool answers (firstbits' code, or 0 when a handler of
// "openPaint" closed painting).
bool openforclick(Handle spots, Point pt, SInt32* result);
// The pointer in the paint window's coordinates (getmouse with the window's port current).
Point paintpointer();
// The scratch copy takes the image, or gives it back.
void savescratch();
void restorescratch();
// The colour-search routine of routine-table slot 36: white is class 0, every other colour 1.
Boolean PpaintRTmatchproc(RGBColor* rgb, long* result);
// The picture-comment routine of slot 37: the lasso comment marks a pasted lasso selection.
void PpaintRTgathercom(SInt16 kind, SInt16 size, Handle data);
