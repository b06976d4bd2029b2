// Geometry of dragging shared by the tools: squares, axis locks, kept proportions, the steps of
// scripted drags and the size limit of a paint area's rubber band. Points are QuickDraw points (v, h); modifiers are those of the mouse-down event
// unless a function says the live keys.
#pragma once

#include "platform/core/mactypes.h"

// Direction locks of constrain and procon: not decided yet, vertical, horizontal.
enum : SInt16 { lockundecided = 0, lockvertical = 1, lockhorizontal = 2 };

// Shift is held now: the live key for the real mouse, the command's modifiers for click and drag.
bool shiftheld();
// The same for the option key.
bool optionheld();
// While shift is held, makes r a square of its smaller side keeping the corner at the anchor.
void shiftrect(Rect* r, Point anchor, Point current);
// The rectangle from the anchor to the current point, made square by shiftrect.
Rect shiftspan(Point anchor, Point current);
// With shift held or force set, keeps only the larger of the point's offsets from the anchor
// (equal offsets keep the vertical one).
void shiftpoint(Point anchor, Point* pt, SInt16 force);
// With shift down at the mouse-down: holds the point at the anchor until it moves 2 pixels, then
// locks it to the axis of that first move for the rest of the drag (*direction keeps the lock).
void constrain(SInt16* direction, Point anchor, Point* pt);
// Corner resizing: command and shift at the mouse-down keep the proportions of the rectangle from
// the fixed corner to the starting corner; shift alone locks one axis as constrain does.
void procon(Point fixed, Point start, Point* pt, SInt16* direction);
// Moves *pt one step of |step| toward `to` on the line from `from`: 1 while it is still short of
// `to`, 0 once it is there (and at once when from equals to).
short stepoint(Point from, Point to, Point* pt, short step);
// Shrinks r by 1/100 of each side while a bit image of it does not fit limit bytes
// ((width + 15) / 16 * 2 * height * factor, factor 8 for colour plus 1 for a negative sign
// word). It keeps its corner on the side of a as seen from b.
void limitbits(Rect* r, Point a, Point b, SInt32 limit, SInt16 signword, SInt16 colour);
