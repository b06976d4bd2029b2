// What the text engine calls of the platform's events, cursors and windows before that layer
// lands: declared here with the signatures that layer gives them and defined by it (tests bring
// doubles). The caret time is the one routine defined here.
#pragma once

#include "platform/gui/draw/qdtypes.h"
#include "platform/gui/windowseams.h"

struct Cursor;
using CursPtr = Cursor*;
using CursHandle = Cursor**;

// Mouse location in the current port's local coordinates.
void GetMouse(Point* mouseLoc);
// Ticks within which a second click makes a double click.
UInt32 GetDblTime();
// Hides the cursor until the mouse moves.
void ObscureCursor();
// The arrow cursor, shown.
void InitCursor();
// A cursor resource of the system (1 the I-beam); null when absent.
CursHandle GetCursor(SInt16 cursorID);
void SetCursor(const Cursor* cursor);
// Between the current port's local coordinates and the screen's (global) ones.
void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);
WindowRef GetWindowFromPort(CGrafPtr port);
// Takes the region (in the window's port coordinates) out of the window's update region.
OSStatus ValidWindowRgn(WindowRef window, RgnHandle region);

// Ticks between two blinks of the caret: half of the platform's cursor flash time (30 when the
// platform gives none).
UInt32 GetCaretTime();
// The colour selections are shown in.
void LMGetHiliteRGB(RGBColor* color);
