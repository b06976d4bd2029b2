// Route table `inputhooks`: called from commands/, system/; filled in shell/browsehooks.cpp,
//   shell/mainloophooks.cpp.
// Input and time values: the mouse, the last click, the modifier keys, the user's abort request
// and the clocks.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct fred;

// What the event layer reports of the user's input. It fills the entries when it starts; an
// empty entry means no device reports anything: the button is up, the mouse stands at 0,0 of
// the current window, no key is held and no event is pending.
struct inputservices {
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
extern inputservices inputhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array inputhookslist{
    route<&inputservices::button>("button"),
    route<&inputservices::mouselocal>("mouselocal"),
    route<&inputservices::keymodifiers>("keymodifiers"),
    route<&inputservices::takemousedown>("takemousedown"),
    route<&inputservices::waitmouseup>("waitmouseup"),
    route<&inputservices::flushmousedowns>("flushmousedowns"),
    route<&inputservices::flushevents>("flushevents"),
    route<&inputservices::doubleclickticks>("doubleclickticks"),
    route<&inputservices::queuependingevent>("queuependingevent"),
    route<&inputservices::mousechunk>("mousechunk"),
};
static_assert(listseverymember(inputhookslist));

// True for the function tokens of this family (mouse, click, key, interrupt and clock words).
bool isinputtoken(SInt16 token);
// The value of one of those words into a new value; 0 or 37.
short inputvalue(SInt16 token, fred* value);

// The clocks as values: seconds since 1904 and the microsecond clock in milliseconds, both
// whole numbers carried in doubles so that neither wraps nor turns negative.
short secondstonewfred(SInt64 seconds, fred* value);
short millisecondstonewfred(SInt64 microseconds, fred* value);
