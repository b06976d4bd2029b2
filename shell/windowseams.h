// What the rendering code reads of the current card window: declared here for the window
// records and the platform's windows, which define them (tests bring doubles).
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/gui/windowseams.h"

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

// ---- for window style application ----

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
// Moves and sizes the window so that its content is r (global coordinates), r first capped at
// the offscreen buffer's size (the caller sees the cap).
void rectowind(Rect* r, WindowRef window);
// The name, or the default window name when it is empty.
StringPtr checkname(StringPtr name);
// The menu bar's height and whether a window is being re-made by the flags setter.
SInt16 menubarheight();
Boolean windowrebuilding();

// ---- for key handling ----

// Hands an event step (0 update, 1 click, 2 resize, 3 idle, 4 key, 5 cursor) to the message box
// when the window is the message box, else to the card window's step.
void runmain(SInt16 action, long parameter, void* window);
