// Going to a card: the closing side (`gotowindow`) and the opening side (`gotosecond`) of every
// command that changes the current card, and `openwindow`, which opens a further project window
// or brings an open one to a card. Results: 0, an error number, 37 when memory is short, or -991
// when a handler took the engine elsewhere meanwhile (callers count it as done).
#pragma once

#include "platform/core/mactypes.h"

struct form;
struct file;
struct wind;

short gotowindow(form* reference);
// A go to the card after card number n of the current window, card 1 after the last: where a new
// card, a new background or a deletion leaves the window.
short gotonextcard(SInt32 cardnumber);
short gotosecond(file* f, SInt32 cardnumber, SInt32 windownumber);
// With `application` a project this call opens becomes the shared file; with `invisible` the
// window is opened or left hidden.
short openwindow(form* reference, SInt16 application, SInt16 invisible);

// The card change inside the current window shared by `gotosecond` and `openwindow`: to card n of
// the window. `reopened` takes the steps of an open (the window shown or hidden as `invisible`
// says, brought forward, drawn only when metal unless the background changes).
short changecard(SInt32 cardnumber, SInt16 wasediting, Boolean reopened, SInt16 invisible);
// Packs (and disposes) the text records of an entry's card list, then of its background list.
void putdowntextrecords(const wind& entry);
// The window of the current entry made anew from its window object; false when the system gave
// none (the entry then has no window).
Boolean rebuildwindow();
