// The message box: one small floating window (kind 0x76) with a one-line text record that `put`
// without a container writes into and the user can type into; and the options the program sets
// on text records.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct fred;

// Creates the box (hidden) below the main screen's centre; its text record is made when first
// needed.
void initmes();
// One event step of the box (the browseinput.h steps); datum: the local point for clicks and the
// cursor, the character for keys.
void runmess(SInt16 step, SInt32 datum);
// Hands an event step (0 update, 1 click, 2 resize, 3 idle, 4 key, 5 cursor) to the message box
// when the window is the message box, else to the card window's step.
void runmain(SInt16 action, long parameter, void* window);
// Places the box on the screen that holds most of it, shows and selects it.
void showmes();
// Hides the box when shown and updates the window highlighting.
void hidemes();
// Draws the box whole (after a move or a new size), shown or not.
void redrawmes();
// Shows the value's first line (up to the first return) in the box: flag 0 as its text, nonzero
// as its status line. Without a display nobody sees the box, so the whole text of flag 0 also goes
// to standard output (UTF-8, each return a line feed, a line feed after it, flushed). The caller
// still releases the value.
void drawmessage(fred* value, short flag);
// Gives the box's text the keys with [start, end) selected, as a click there would, and draws it.
void selectmessage(SInt32 start, SInt32 end);
// The box's text record, made on the first ask with what the box shows (null before initmes).
TXHandle messagerecord();
// The box's text loses the keys; a record not yet made takes that on when it is.
void deactivatemessage();
// After the user changed the box's text (a key, a cut, clear or paste), scripts read as the
// message box what it now shows.
void keepmessagetext();

// Text-record options the program keeps in the record's refCon: line breaks at returns only
// (0x10000, property `dont`), auto-scrolling (0x20000), embedded objects (0x40000, property
// `ftyp` 2, else 1); read-only and mono-styled are only ever turned on here.
void weconfigure(short crOnly, short autoScroll, long objects, short readOnly, short monoStyled, TXHandle rec);
