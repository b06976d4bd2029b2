// What the event loop calls of the externals' event offers: declared here with the signatures the
// externals give them, and defined by them (tests bring doubles). They answer 0 while no XRTN is
// registered.
#pragma once

#include "platform/gui/windows.h"

struct XCodeRecord;
struct atom;
struct file;
struct fred;
struct hier;

// Delivers an event code (2000 content click, 2001 null, 2015 any event, ...) with its data (the
// event record for the loop's offers) to the externals registered for it, for a target window or
// none; nonzero: an external consumed it.
SInt16 sendxrtnevent(WindowRef target, SInt16 code, void* data);
// Removes the externals' registrations for the event code and target (a list record, a window);
// 1 when one was removed, else 0.
SInt32 PUnRegisterEvent(UInt32 code, const void* target);
// Delivers the externals' own posted events.
void sendxrtnposted();
// Delivers an event to the one XRTN whose code is `code` (2030: its code is about to go).
SInt16 sendxrtneventoxrtn(WindowRef target, SInt16 code, void* data, void* xrtncode);
// Removes every event registration that the project's XRTN code made.
void killxrtnevents(file* owner, void* xrtncode);
// Calls an XRTN found under the message's name; *found 0 when it was not called.
short callxtn(const XCodeRecord* record, hier* path, atom* message, const char* text,
              Handle variables, short* found, fred* returnslot);
