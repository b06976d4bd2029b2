// The n-th menu or card window, a text run as the message box runs it, and the selected objects.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// currentMenu(N), currentWindow(N): the long id reference of the N-th menu of the menu bar or
// the N-th card window from the front; 2 for no such N.
short funcurr(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// doAsMessage(T): T's value when T is an expression, else T sent as a message with the result
// telling how the send went.
short fundoasmsg(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// getSelected(OBJ [, short | abbr | long | kind | style]): the selected objects of a card or
// background, empty in the browse tool.
short getselected(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
