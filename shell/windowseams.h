// What the rendering code reads of the current card window: declared here for the window
// records and the platform's windows, which define them (tests bring doubles).
#pragma once

#include "platform/gui/draw/port.h"

struct wind;
struct file;

// The parts of the current open-window entry the visual effects use.
struct effectwindow {
  wind* entry;      // the current open-window entry
  GrafPtr port;     // its window's port
  file* project;    // the project file record of the window
  SInt16 cardheight;  // from the background record: the card is (0, 0, height, width)
  SInt16 cardwidth;
  SInt16 metal;     // the window has the metal look (style 11)
};

// True with *out filled when a window is open and the current window is a card window.
Boolean getcurrentcardwindow(effectwindow* out);
// The pixel depth of the current graphics device.
SInt16 getdepth();
// Marks a rectangle of the window (local coordinates) as drawn: no update event repaints it.
void ValidWindowRect(wind* entry, const Rect* r);
