// The current card window as drawing and window-style code see it, and the limits of its
// rectangle (tests bring doubles).
#pragma once

#include "platform/gui/controls.h"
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

// The live parts of an open-window entry.
struct windparts {
  WindowRef window;
  Handle windowobject;  // the `windowobject` record
  ControlRef hbar;
  ControlRef vbar;
};
void getwindparts(wind* entry, windparts* out);
// Makes a copy of the entry the current window and answers the copy it replaced (opaque, for
// restorecurrentwind).
Handle swapincurrentwind(wind* entry);
void restorecurrentwind(Handle saved);
// Limits a content rectangle to the offscreen bounds, or to the entry's card size.
void limitrect(Rect* r);
void limitrectoback(Rect* r, wind* entry);
// The menu bar's height and whether a window is being re-made by the flags setter.
SInt16 menubarheight();
Boolean windowrebuilding();
