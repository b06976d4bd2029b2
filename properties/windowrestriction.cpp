// The restricted flag of the current open-window entry.
#include "properties/windowrestriction.h"

namespace {
// Kept here until the open-window entry of the global record holds it.
SInt16 restricted = 0;
}  // namespace

SInt16 windowrestricted() { return restricted; }
void setwindowrestricted(SInt16 flag) { restricted = flag; }
