// Deleting a menu of a project: out of every menu set, out of the menu bar and out of the store.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// The menu with that store id and book number; the later menus of the project move up a place in
// every set. A menu missing from its book still leaves the sets and the store.
void deletemenu(file* f, SInt32 menunumber, SInt32 menustoreid);
