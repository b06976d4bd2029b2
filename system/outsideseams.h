// What the unmount command calls of the system services still to come: ejecting a volume. Its
// subsystem fills the route when it is built; an empty route answers 124 ("Not available in this
// version").
#pragma once

#include "platform/core/mactypes.h"

struct outsideservices {
  // Unmounts and ejects the volume: 0, -35 no such volume, -47 in use, or another error.
  OSErr (*unmountandeject)(SInt16 volume);
};
extern outsideservices outsidehooks;
