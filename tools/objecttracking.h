// Moving, resizing and reshaping objects with the mouse: each operation draws the object's outline
// in exclusive-or while the button is down and changes the records only when it is released.
#pragma once

#include "platform/core/mactypes.h"

// dragspot's result when the selection was moved (the caller then sends the drag message).
enum : SInt16 { kMovedSelection = -1 };

// Sends "pointerDown" to the clicked object, then moves every selected object of the list with
// the mouse: -1 when it moved them, 0 when the button came up without a move inside the card (or
// objects were dropped), else the message's result.
short dragspot(Handle spots, SInt16 index, Point pt);
// Resizes the object by a corner knob (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left)
// keeping the opposite corner, under the size rules of native controls or the modifier locks.
void resizecorner(Handle spots, SInt16 index, Point pt, SInt16 knob);
// Moves a line's start (knob 1) or end (knob 2); the moved point becomes the line's start.
void movelineend(Handle spots, SInt16 index, Point pt, SInt16 knob);
// Moves one point of a polygon, from 0.
void sizepoly(Handle spots, SInt16 index, Point pt, SInt16 point);
// Turns a polygon about the centre of its bounds by the angle the mouse turns through.
void rotspot(Handle spots, SInt16 index, Point pt);
// Moves the start (knob 1) or end (knob 2) of an arc along its oval.
void shapearc(Handle spots, SInt16 index, Point pt, SInt16 knob);
