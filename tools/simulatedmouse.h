// The mouse as the tools see it: the real one, or the one the click and drag commands simulate.
#pragma once

#include "platform/core/mactypes.h"

enum : SInt16 { senderreal = 0, senderclick = 1, senderdrag = 2 };

// Where the mouse of the click in progress comes from; set by handletools on entry.
struct simulatedmouse {
  SInt16 sender;    // senderreal, senderclick or senderdrag
  Point startpt;    // the click point; a drag's start
  Point finishpt;   // a drag's end (the click point for the other senders)
  Point movept;     // the current point of a simulated drag
  SInt16 butdown;   // the simulated button is still down
  SInt16 sendfirst; // the first point of a drag is still to be handed out
};

extern simulatedmouse mousesim;

// Starts a click: the sender and points, the button down, the drag at its first point.
void startmouse(SInt16 sender, Point start, Point finish);
// The mouse position for tracking loops (for the real sender the press's point, then the step
// stilldown took, in the current port's coordinates); a simulated drag advances one step per call.
void getmouse(Point* pt);
// Whether the button is still down: for the real button the next step of the way the mouse went,
// never for a click, the drag's own state.
Boolean stilldown();
// While the button is down, the next sample that differs from *last (stored there): false once
// the button is up.
bool nextmove(Point* last);
// Where the button went up: a queued mouse-up's point for the real sender, else getmouse's.
Point releasepoint();
