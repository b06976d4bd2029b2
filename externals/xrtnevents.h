// What the event loop calls of the externals' event offers: declared here with the signatures the
// externals give them, and defined by them (tests bring doubles). Both answer 0 while no external
// is loaded.
#pragma once

#include "platform/gui/windows.h"

// Delivers an event code (2000 content click, 2001 null, 2015 any event, ...) with its data (the
// event record for the loop's offers) to the externals registered for it, for a target window or
// none; nonzero: an external consumed it.
SInt16 sendxrtnevent(WindowRef target, SInt16 code, void* data);
// Removes the externals' registrations for the event code and target (a list record, a window);
// 1 when one was removed, else 0.
SInt32 PUnRegisterEvent(UInt32 code, const void* target);
// Delivers the externals' own posted events.
void sendxrtnposted();
// Frees the external code condemned while a call into external code was running.
void killcondemnedaways();
