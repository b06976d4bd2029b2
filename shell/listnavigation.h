// Keys in the list choosers: Home, End, the page keys and the arrows move through the list, and
// typed text selects the first row it begins.
#pragma once

#include "platform/gui/events.h"
#include "platform/gui/lists.h"

// Keys that are typed one after the other within this many ticks make one search text.
constexpr UInt32 kTypeSelectTicks = 91;

// Home (1), End (4), Page Up (11), Page Down (12) scroll the list; the up and down arrows (30, 31)
// move the selection one row, with the command key to the first or last row, and scroll it into
// view. For these keys the event's what becomes 0 and the answer is 1; other keys answer 0.
short navigatelist(EventRecord* event, ListHandle list);
// A printable character or backspace (8) added to (or taken from) the text typed into this list,
// started afresh after a pause of kTypeSelectTicks (by the events' times): the first row that
// begins with the text, apart from case, becomes the only selected row and is scrolled into
// view. 1 when the key was used, 0 for other keys.
short searchlist(ListHandle list, EventRecord* event);
// The match of that search (also the externals' list-search routine): 0 when the cell is not
// empty and begins with the typed text, apart from case; 1 otherwise.
short PlistRTasklistmatchproc(const char* cell, const char* typed, SInt16 celllength, SInt16 typedlength);
