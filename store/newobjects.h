// New objects with their default records: cards, backgrounds, menus, spots and the records of a
// new project file. Rectangles are {top, left, bottom, right}.
//
//   card        kind 7, rectangle {44, 4, 337, 500}, empty name, spot list and script
//   background  kind 8, the card size of its window's rectangle, empty name, spot list and script
//   menu        kind 5, rectangle {60, 40, 256, 290}, the name given, an empty item list and script
//   project     kind 0, rectangle {60, 40, 256, 290}, the script 'BOOT' 1 with the settings' script
//               font, size and third setting, the patterns 'PAT#' 1000 and brushes 'BRUS' 1000
//   button      style 201, class 1, {0, 0, 20, 80}, flags + 0x08000000, the default button script,
//               text font 0, size 12, words 0 and 1 after them
//   field       style 300, class 2, {0, 0, 100, 150}, flags + 0x00100000, an empty packed text
//   graphic     style 100, class 0, {0, 0, 100, 150}, flags + 0x08000000, words 15 and 15 at 70, 72
// Store and cache errors are fatal.
#pragma once

#include "platform/core/mactypes.h"

struct file;
struct spot;

enum newspotkind : short { newbutton, newfield, newgraphic };

// Makes a card and lists it after the `position`-th card of the window's index (0: first).
// `backtexts` and `alts` become the card's (either may be null).
short newcard(file* f, Handle window, SInt32 windowstoreid, SInt32 position, SInt32 backstoreid, UInt32 backid,
              Handle backtexts, Handle alts);
// Makes a background and its first card at the position.
short newback(file* f, Handle window, SInt32 windowstoreid, SInt32 position);
// Adds a menu of that name at the end of the menu book (store record 2, fetched and written here).
short newmenu(file* f, ConstStr255Param name);
// Writes store records 0 to 4 of a new project into an open, empty store.
OSErr newprojectrecords(file* f);
// Fills a new spot of the kind: its defaults, the id (unused in the list), the kind's fields;
// invisible clears the visible bit. 0, or 37 when memory is short.
short makespot(newspotkind kind, UInt32 id, short invisible, spot* s);
