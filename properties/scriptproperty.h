// The script of any object: its text without the 24-byte trailer of the script editor's
// settings, which a new text keeps.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// Where the object keeps its script handle; null for the program, the shared file (its slot is in
// sharedrecord's record), embedded objects and a project whose record is not at hand.
Handle* scriptslot(const objread& d);
// The shared file's project record into *record, held until releaseshared: 0, 2 when no shared
// file is open, 37 when its record cannot be fetched.
short sharedrecord(Handle* record);
void releaseshared();

// The text of a script handle as scripts read it (any size, damaged ones included): without its
// trailer, empty for none or a protected one. 0 or 37.
short scriptvalue(Handle script, fred* value);
// [the] script of object: empty for no script, a protected one, or an embedded object; 2 for the
// program and for the shared script file when none is open.
short propscript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] script of object to text: the trailer stays (a handle too short to hold one gets a
// fresh one), a button, field or graphic set empty keeps no script handle, and the message path
// drops its compiled copies of the old text. Protection is not looked at.
short setscript(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
