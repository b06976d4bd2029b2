// Route table `eventhooks`: called from properties/; filled in shell/initglobs.cpp.
// What the global properties call of the platform's events and cursors: filled by the platform
// events layer when it starts; an empty entry means the service is not there, and the caller
// says what it does without it.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "platform/gui/draw/gworld.h"

struct eventroutes {
  // Drops pending key-down, key-up and auto-key events.
  void (*flushkeyevents)();
  // The mouse in the front window's local coordinates.
  void (*GetMouse)(Point* where);
  // Cursors: a theme cursor (0 arrow, 7 watch, 8 closed hand, 9 open hand, 10 hand, 13 the
  // animated busy cursor), a cursor from the 68 bytes of a 'CURS' (16 rows of image bits, 16 of
  // mask bits, the hot spot v, h), and the nested hide level.
  void (*SetThemeCursor)(SInt16 cursor);
  void (*SetCursor)(const UInt8* curs);
  void (*HideCursor)();
  void (*ShowCursor)();
  // The display devices in the system's order; the depth check answers 0 when the device cannot
  // show the depth, else the mode to switch it with; switching answers an OSErr.
  GDHandle (*GetDeviceList)();
  GDHandle (*GetNextDevice)(GDHandle device);
  SInt16 (*HasDepth)(GDHandle device, SInt16 depth, SInt16 whichflags, SInt16 flags);
  OSErr (*SetDepth)(GDHandle device, SInt16 mode, SInt16 whichflags, SInt16 flags);
};

inline eventroutes eventhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array eventhookslist{
    route<&eventroutes::flushkeyevents>("flushkeyevents"),
    route<&eventroutes::GetMouse>("GetMouse"),
    route<&eventroutes::SetThemeCursor>("SetThemeCursor"),
    route<&eventroutes::SetCursor>("SetCursor"),
    route<&eventroutes::HideCursor>("HideCursor"),
    route<&eventroutes::ShowCursor>("ShowCursor"),
    route<&eventroutes::GetDeviceList>("GetDeviceList"),
    route<&eventroutes::GetNextDevice>("GetNextDevice"),
    route<&eventroutes::HasDepth>("HasDepth"),
    route<&eventroutes::SetDepth>("SetDepth"),
};
static_assert(listseverymember(eventhookslist));
