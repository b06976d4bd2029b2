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

// insert [the] menu ..., insert item ..., and insert [the] script of object into a front or back slot.
short cominsert(hier* context, atom* atoms, const char* source, Handle variables);
// remove all menus [of project], a menu or an item; remove movies [from window]; remove [the]
// script of object, or all scripts, from a front or back slot; remove a graphic's filters.
short comremove(hier* context, atom* atoms, const char* source, Handle variables);
short comenabdisab(hier* context, atom* atoms, const char* source, Handle variables);
short comprotect(hier* context, atom* atoms, const char* source, Handle variables);
short comunprotect(hier* context, atom* atoms, const char* source, Handle variables);
short comdomenu(hier* context, atom* atoms, const char* source, Handle variables);
short compopup(hier* context, atom* atoms, const char* source, Handle variables);

// The dockMenu setter: `none` or a menu reference, read from the atoms after `to`.
short setdockmenu(hier* context, atom* atoms, const char* source, Handle variables);
