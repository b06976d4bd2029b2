// Route table `inputhooks`: called from commands/, system/; filled in shell/browsehooks.cpp,
//   shell/mainloophooks.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct fred;

// What the event layer reports of the user's input. It fills the entries when it starts; an
// empty entry means no device reports anything: the button is up, the mouse stands at 0,0 of
// the current window, no key is held and no event is pending.
struct inputroutes {
  short (*button)();                     // 1 while the mouse button is pressed
  Point (*mouselocal)();                 // the mouse in the current window's local coordinates
  UInt32 (*keymodifiers)();              // bit 8 command, 9 shift, 11 option, 12 control
  short (*takemousedown)(Point* local);  // 1 and the local location of a pending mouse-down it took
  void (*waitmouseup)();                 // returns once the button is released
  void (*flushmousedowns)();
  void (*flushevents)();
  UInt32 (*doubleclickticks)();          // the system's double-click interval
  // Moves one pending system event, if any, into the engine's own queue, so that work running a
  // loop of its own keeps the events for later and the user's abort is seen.
  void (*queuependingevent)();
  // Field text under the mouse: mode 0 the character, 1 the text, 2 the object, 3 the chunk.
  short (*mousechunk)(short mode, fred* value);
};
extern inputroutes inputhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array inputhookslist{
    route<&inputroutes::button>("button"),
    route<&inputroutes::mouselocal>("mouselocal"),
    route<&inputroutes::keymodifiers>("keymodifiers"),
    route<&inputroutes::takemousedown>("takemousedown"),
    route<&inputroutes::waitmouseup>("waitmouseup"),
    route<&inputroutes::flushmousedowns>("flushmousedowns"),
    route<&inputroutes::flushevents>("flushevents"),
    route<&inputroutes::doubleclickticks>("doubleclickticks"),
    route<&inputroutes::queuependingevent>("queuependingevent"),
    route<&inputroutes::mousechunk>("mousechunk"),
};
static_assert(listseverymember(inputhookslist));
