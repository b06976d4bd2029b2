// The event loop's way into the Apple event handling: a high-level event's message numbers an
// event received from another program (alone in its file so that test suites may bring a double).
#include "platform/core/appleevents/eventmanager.h"
#include "system/appleevents.h"

OSErr doapplevent(const EventRecord* event) {
  if (event == nullptr || event->what != kHighLevelEvent) return errAEEventNotHandled;
  return AEProcessReceivedEvent(event->message);
}
