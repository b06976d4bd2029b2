// What field editing calls of the ruler control, declared here with the signature the ruler gives
// it and defined by it (tests bring doubles; the program's stand-in tracks nothing).
#pragma once

#include "platform/core/mactypes.h"

// Tracks a press in the open field's ruler strip with a live ruler control.
void runrulercontrol(Handle spots, Point pt);
