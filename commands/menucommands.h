// The menu commands of the script language: insert and remove of menus and items, enable and
// disable, protect and unprotect, doMenu, popUp, and the dock menu.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objread;

// A menu or menu-item reference (`me`, a reference, or an expression naming one) into the
// descriptor, which the caller releases with writeobj; *item is the 1-based item, 0 for a menu.
// 2 when the reference names something else.
short scanmenu(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor,
               SInt16* item);

// insert [the] menu ... and insert item ...; the other forms of insert are not built (124).
short cominsert(hier* context, atom* atoms, const char* source, Handle variables);
// remove all menus [of project], remove a menu, remove an item; the other forms are not built (124).
short comremove(hier* context, atom* atoms, const char* source, Handle variables);
// The menu forms of both, from the word after the command (and its `the`): item before, after or
// into a menu or item; a menu, optionally before, after or into a menu or item, or as help.
short insertmenu(hier* context, atom* words, const char* source, Handle variables);
// all menus [of project]; a menu; an item.
short removemenu(hier* context, atom* words, const char* source, Handle variables);
short comenabdisab(hier* context, atom* atoms, const char* source, Handle variables);
short comprotect(hier* context, atom* atoms, const char* source, Handle variables);
short comunprotect(hier* context, atom* atoms, const char* source, Handle variables);
short comdomenu(hier* context, atom* atoms, const char* source, Handle variables);
short compopup(hier* context, atom* atoms, const char* source, Handle variables);

// The dockMenu setter: `none` or a menu reference, read from the atoms after `to`.
short setdockmenu(hier* context, atom* atoms, const char* source, Handle variables);
