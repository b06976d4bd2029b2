// The messages that tell scripts what a tool did, and the small routines every tool shares for
// them: the new-object, paint, double-click, drag and resize messages, "pointerDown", and the
// closing of a field the text tool opened.
#pragma once

#include "platform/core/mactypes.h"

struct wind;

// Results of creation and paint routines that are no errors: a paint routine made a new paint
// graphic; nothing was made or painted.
enum : SInt32 { kMadePaintGraphic = -992, kMadeNothing = -993 };

// After a creation routine: -993 gives 0 and sends nothing, another error is returned, 0 records
// the change of the list's layer and sends "newButton", "newField" or "newGraphic" to the last
// object of the list.
SInt32 newmessage(Handle spots, SInt32 result);
// After a paint routine: -993 gives 0; -992 sends "newGraphic" and then "openPaint" to the last
// object; 0 sends "cardPaint" to the card; other results are returned.
SInt32 cardpaintmessage(Handle spots, SInt32 result);
// For the clone command: the new-object message of the list's last object, in the window of the
// entry (made current for the send), after the script cache dropped what it kept under its name.
short sendnewspotmessage(wind* entry, Handle spots);
// These record the change of the layer, then send "doubleClick…", "drag…" (not for a locked
// object) or "resize…" by the object's class.
short dclickmessage(Handle spots, SInt16 index);
short dragmessage(Handle spots, SInt16 index);
short resizemessage(Handle spots, SInt16 index);
// "pointerDown" to the current card (tocard) or to the object; the port and pen are put back
// when the port is still valid.
short sendpointerdown(bool tocard, Handle spots, SInt16 index);
// Closes the open field without messages and, when its text changed, records its layer changed.
short putdowntextfield();
// Empties the click texts and the clicked-object index.
void clearclicks();
// The routine of routine-table slot 58: 0.
SInt32 PtoolsRTfalseproc();
