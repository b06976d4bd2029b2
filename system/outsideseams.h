// What the launch and unmount commands call of the system services still to come: starting a
// program and ejecting a volume. Their subsystem fills the routes when it is built; an empty route
// answers 124 ("Not available in this version").
#pragma once

#include "platform/core/mactypes.h"

struct outsideservices {
  // Starts the application (a NUL-terminated path or name), opening the document when it is not
  // null: 0 or an error.
  short (*newlaunch)(const char* application, const char* document);
  // Unmounts and ejects the volume: 0, -35 no such volume, -47 in use, or another error.
  OSErr (*unmountandeject)(SInt16 volume);
};
extern outsideservices outsidehooks;
