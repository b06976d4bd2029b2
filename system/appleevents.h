// What the event dispatch calls of the Apple event handling: declared here with the signature
// that module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/gui/events.h"

// Dispatches a high-level event to the Apple event handlers.
OSErr doapplevent(const EventRecord* event);
