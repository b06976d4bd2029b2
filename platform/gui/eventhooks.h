// What the global properties call of the platform's events and cursors: filled by the platform
// events layer when it starts; an empty entry means the service is not there, and the caller
// says what it does without it.
#pragma once

#include "platform/core/mactypes.h"

struct eventservices {
  // Drops pending key-down, key-up and auto-key events.
  void (*flushkeyevents)();
  // The mouse in the front window's local coordinates.
  void (*GetMouse)(Point* where);
};

inline eventservices eventhooks{};
