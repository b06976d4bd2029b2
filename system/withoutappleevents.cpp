// The engine without inter-process events: a high-level event reaches no handler.
#include "system/appleevents.h"

namespace {
constexpr OSErr kEventNotHandled = -1708;
}  // namespace

OSErr doapplevent(const EventRecord*) { return kEventNotHandled; }
