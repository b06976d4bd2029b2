// The view of a card window or a scrolling field: scroll, maximumScroll, and a background's
// offset (the scroll of the window that shows it).
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// [the] scroll of window | field: h,v of an open window's scroll bars (61 closed, 177 while the
// current window is restricted); a scrolling text or list field's stored scroll; 98 for other
// spots, 2 for other objects.
short propscroll(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// [the] maximumScroll of field: how far a scrolling text field can scroll; 98 for other spots.
short propmaxscroll(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] scroll of window to h,v | of field to n [without buffering]: negative values become
// 0; a text field stops at its maximum, a list at 32000 rows.
short setscroll(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// set [the] offset of bkgnd to h,v: the scroll of the open window showing it.
short setoffset(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// A scrolling field of an open window scrolled to the wanted value (limits as above) and drawn
// there, scrolled in place when unbuffered: true when its scroll changed.
bool scrollfieldto(const objread& d, SInt32 wanted, bool unbuffered);
