// The routes by which start-up, the script engine and the input functions reach the main loop's
// services and the event layer.
#include "commands/inputroutes.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "render/economyflush.h"
#include "script/scriptroutes.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "shell/mainloop.h"
#include "shell/startuproutes.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"

namespace {

// Connects other subsystems to the main loop through three tables of function pointers:
// startuphooks, scripthooks and inputhooks. installmainloophooks fills them, so it has to run
// before their entries are used; small lambdas adapt result types and fix arguments.
// serviceupdates reads a pending update event into the shared mainglobals.theevent, replacing what
// was there, while takemousedown and queuependingevent use a record of their own.
void serviceupdates() {
  if (getnextevent(updateMask, &mainglobals.theevent)) oldHandleUpdate();
}

short takemousedown(Point* local) {
  EventRecord click{};
  if (!GetNextEvent(mDownMask, &click)) return 0;
  // The click is given in the current window's coordinates, or in global ones when there is no
  // current window; without a click, *local stays as it was.
  WindowRef window = mainglobals.current.window;
  *local = window ? globaltolocal(window, click.where) : click.where;
  return 1;
}

Point mouselocal() {
  Point p{};
  GetMouse(&p);
  return p;
}

}  // namespace

void installmainloophooks() {
  startuphooks.mainloop = mainloop;
  startuphooks.installapplicationhandlers = installapplicationhandlers;
  startuphooks.flushevents = [] { FlushEvents(everyEvent, 0); };
  startuphooks.frontprocessdiffers = [] { return short(weAreFrontProcess() ? 0 : 1); };
  scripthooks.animatedcursor = [](SInt32 cursor, SInt32 frame) {
    SetAnimatedThemeCursor(ThemeCursor(cursor), UInt32(frame));
  };
  scripthooks.isabort = [] { return short(isabort()); };
  scripthooks.isclick = [] { return short(isclick()); };
  scripthooks.serviceupdates = serviceupdates;
  scripthooks.flushpending = [] { return short(mainglobals.flushpending); };
  scripthooks.checkflush = checkflush;
  // These two entries are addresses rather than functions, so the flags can be read without a
  // call.
  scripthooks.abortflag = &mainglobals.abortrequest;
  scripthooks.flushflag = &mainglobals.flushpending;
  raisepollattention();
  scripthooks.inbackground = [] { return short(mainglobals.inbackground); };
  inputhooks.button = [] { return short(Button()); };
  inputhooks.mouselocal = mouselocal;
  inputhooks.keymodifiers = GetCurrentKeyModifiers;
  inputhooks.takemousedown = takemousedown;
  inputhooks.waitmouseup = [] {
    // WaitMouseUp answers true while the button is still down, so the empty loop ends on release.
    while (WaitMouseUp()) {
    }
  };
  inputhooks.flushmousedowns = [] { FlushEvents(mDownMask, 0); };
  inputhooks.flushevents = [] { FlushEvents(everyEvent, 0); };
  inputhooks.doubleclickticks = GetDblTime;
  inputhooks.queuependingevent = [] {
    EventRecord event{};
    // The event goes to the internal queue, which mainlooppass reads before it asks the system.
    if (getnextevent(everyEvent, &event)) PostEventToInternalQueue(&event);
  };
}
