// The simulated mouse: the state of one click, read by every tracking loop.
#include "tools/simulatedmouse.h"

#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "tools/draggeometry.h"

simulatedmouse mousesim{};

void startmouse(SInt16 sender, Point start, Point finish) {
  mousesim = simulatedmouse{sender, start, finish, start, 1, 1};
}

void getmouse(Point* pt) {
  switch (mousesim.sender) {
    case senderclick: *pt = mousesim.startpt; return;
    case senderdrag:
      if (mousesim.sendfirst) {
        mousesim.movept = mousesim.startpt;
        mousesim.sendfirst = 0;
      } else if (mainglobals.dragspeed == 0) {
        mousesim.movept = mousesim.finishpt;
        mousesim.butdown = 0;
      } else {
        mousesim.butdown = stepoint(mousesim.startpt, mousesim.finishpt, &mousesim.movept, mainglobals.dragspeed);
      }
      *pt = mousesim.movept;
      return;
    default:
      // Where the press being followed was made, until stilldown takes a step: a busy engine
      // reads the press when the pointer has long gone on.
      GetTrackedMouse(pt);
      GlobalToLocal(pt);
      return;
  }
}

Boolean stilldown() {
  switch (mousesim.sender) {
    case senderclick: return false;
    case senderdrag: return mousesim.butdown != 0;
    default: {
      Point step{};
      return TrackMouse(&step);
    }
  }
}

bool nextmove(Point* last) {
  while (stilldown()) {
    Point sample{};
    getmouse(&sample);
    if (sample.v != last->v || sample.h != last->h) {
      *last = sample;
      return true;
    }
  }
  return false;
}

Point releasepoint() {
  EventRecord up{};
  if (mousesim.sender == senderreal && EventAvail(mUpMask, &up)) {
    Point p = up.where;
    GlobalToLocal(&p);
    return p;
  }
  Point p{};
  getmouse(&p);
  return p;
}
