// User properties of the object a descriptor names: the lists by descriptor kind, the script
// getter and setter, the descriptor routines that externals reach, and moving a list between
// objects.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// Where the object keeps its list: menu items, menus, spots, cards, backgrounds, windows and
// projects; null for every other kind.
Handle* userproplist(const objread* descriptor);
// Reports the change of the record that holds the object's list to the cache; a store failure
// is fatal.
void userpropownerchanged(const objread* descriptor);

// The descriptor is resolved and released by the caller. 0, 2 for a kind without a list, or 68.
short lowuserprop(objread* descriptor, ConstStr255Param name, fred* value);
short lowuserpropidx(objread* descriptor, SInt32 index, fred* value);
short lowuserprophand(objread* descriptor, ConstStr255Param name, Handle* out);
// Changes an existing entry (never makes one), reports the change and rebuilds a native control
// whose control data it is.
short lowsetuserprop(objread* descriptor, ConstStr255Param name, fred* value);
short lowsetuserpropidx(objread* descriptor, SInt32 index, fred* value);

// set [the] name of object to value (the name a word or a variable); the getter is userprop
// (properties/propertyget.h).
short setuserprop(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);

// [the] userProperties of object: the names of its user properties (propuserutil); 2 for a
// kind without a list.
short propusers(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);

// Gives the descriptor's button, field or graphic the list (its own is disposed) and releases the
// descriptor; 0, or 2 for any other kind.
short lowmoveuprops(objread* descriptor, Handle list);
// Moves the list of spot `from` to spot `to` (0-based) of the card's (kind 4) or else the
// background's spot list; `from` is left without one.
short shuffleuprops(objread* descriptor, SInt16 from, SInt16 to);
