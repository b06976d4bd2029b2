// Dialog item utilities: item texts and control values, the default and cancel buttons and their
// keys, command-key editing, the text cursor over the focused text, and the message, confirmation
// and caution dialogs with their filter.
#pragma once

#include "platform/gui/dialogs/dialogs.h"

ControlRef gethand(DialogRef dialog, DialogItemIndex item);  // the item's control, or null
void getdlgrect(DialogRef dialog, DialogItemIndex item, Rect* r);
// The item's text cut to size − 1 bytes, as a length-prefixed string of exactly size bytes.
void getext(DialogRef dialog, DialogItemIndex item, StringPtr destination, short size);
void setext(DialogRef dialog, DialogItemIndex item, ConstStr255Param text);
short getnum(DialogRef dialog, DialogItemIndex item);  // 0 for a text that is no number
void setnum(DialogRef dialog, DialogItemIndex item, long number);
double getdouble(DialogRef dialog, DialogItemIndex item);  // 0 for a text that is no number
void setdouble(DialogRef dialog, DialogItemIndex item, double number);
void setvalue(DialogRef dialog, DialogItemIndex item);    // 1
void clearvalue(DialogRef dialog, DialogItemIndex item);  // 0
short getvalue(DialogRef dialog, DialogItemIndex item);
void notoggle(DialogRef dialog, DialogItemIndex item);    // −1
void docheck(DialogRef dialog, DialogItemIndex item);     // 0 → 1 → 0
void dotoggle(DialogRef dialog, DialogItemIndex item);    // 0 → 1 → −1 → 0
// Items first..last off, then chosen on (chosen need not lie in the range).
void doradio(DialogRef dialog, DialogItemIndex first, DialogItemIndex last, DialogItemIndex chosen);
// The position from first of the first item that is on; last − first + 1 when none is.
short getradio(DialogRef dialog, DialogItemIndex first, DialogItemIndex last);
void litecon(DialogRef dialog, DialogItemIndex item);
void dullcon(DialogRef dialog, DialogItemIndex item);
void liteconodraw(DialogRef dialog, DialogItemIndex item);
void dullconodraw(DialogRef dialog, DialogItemIndex item);
void setdefault(DialogRef dialog);  // item 1 is the default button
void flashcontrol(ControlRef control);
void flashdefault(DialogRef dialog);
// Escape's press: the cancel item's control flashes when it is there, visible and active, and
// the cancel item is reported.
bool presscancel(DialogRef dialog, DialogItemIndex* itemHit);
// Return's press: item 1 flashes and is reported while active; while not, the event is swallowed.
bool pressdefault(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
bool keyabort(char c);  // return and enter
bool keynumber(char c, bool pointallowed);
// The I-beam over the focused text (its rectangle grown by 2), else the arrow.
void dlogcursor(DialogRef dialog);
// Command keys: x cut, c copy, v paste (item hit the focus), "." cancel (item hit the cancel
// item, 2 when the dialog has none); the event becomes a null event. True when it chose an item.
bool dialogedit(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// Shows the dialog in front with item 1 as its default and runs it once with the message
// filter: the item that ended it.
DialogItemIndex showandrunonce(DialogRef dialog);
// The confirmation dialog of that resource id: true when item 1 closed it.
bool bailoutdlog(SInt16 id);
// The caution alert 110 with string index of list id: true when item 1 closed it.
bool dowarning(SInt16 id, SInt16 index);
// The filter of the message, confirmation and caution dialogs.
Boolean PdialogMPstdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// The three routines of a user-property editor the engine does not have.
Boolean PdialogRTfilterprop(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
void PdialogRTupropscroll(ControlRef control, SInt16 part);
Boolean PdialogRTautotext();
