// What benchmarks that draw on Qt's offscreen platform stand on: the toolkit started, and either
// an offscreen world to measure and draw text in, or the global record fresh, the shared offscreen
// world and a document window of the card's size.
#pragma once

#include "platform/gui/windows.h"

// A shown document window of width by height whose content starts 40 pixels down, over a fresh
// global record; the caller disposes it and the offscreen world (DisposeOffScreen).
WindowRef openbenchwindow(const char* program, SInt16 width, SInt16 height);

// A spot list of count visible, framed rectangles of width by height, laid out in rows of
// `columns` every steph pixels across and stepv down from 10,10; ids from 1.
Handle benchrectangles(int count, int columns, SInt16 width, SInt16 height, SInt16 steph, SInt16 stepv);

// Starts the toolkit and makes a 32-bit offscreen world of width by height current, kept for the
// run.
void startbenchworld(const char* program, SInt16 width, SInt16 height);
