// Menu sets and menu lines: each inserted menu is one line of the current set; the lines of a set
// stay consistent as menus and items come and go.
//
// Line i (0-based) of the current set becomes the system menu with id i + 1. Submenu lines (kinds
// 0-4) stand behind bar, Help and dock lines once reordered. A line holds one use of its menu
// object and of its project's book of menus in the object cache, released by `deleteline`.
#pragma once

#include "platform/core/mactypes.h"

#include <vector>

struct file;

enum : SInt16 {
  kSubmenuLine = 0,      // 0-4: submenus
  kItemSubmenuLine = 3,  // hung from an item by the insert command
  kPopUpLine = 4,        // the popUp command's line, for the command only
  kBarLine = 5,
  kHelpLine = 6,
  kDockLine = 7,
};

struct menuline {
  struct file* file;
  Handle book;          // store record 2, cached
  SInt32 menunumber;    // 1-based in the book; with `file` names the menu
  SInt32 menustoreid;
  SInt32 menuid;        // the menu's ID as scripts see it
  Handle menu;          // the menu object, cached
  Handle items;         // the menu object's 42-byte item records
  struct file* parentfile;
  SInt32 parentnumber;
  SInt16 kind;
  SInt16 parentitem;    // submenus: the 1-based parent item; bar and Help lines: the asked position
};

// Sets 0-9 are menuSet 1-10; 10-16 the editor sets editor1 to editor7.
constexpr int kMenuSetCount = 17;
constexpr SInt32 kMenuDiskReserve = 40000;
constexpr short kMenuCannotBeRemoved = 107;  // result text
constexpr short kMenuCyclic = 113;           // a submenu under its own menu

std::vector<menuline>& menuset(int index);
void initmenusets();
std::vector<menuline>& currentline();
SInt32 currentnumlines();
// The index of the menu's line in the current set (1) or 0.
short hasmenu(file* f, SInt32 menunumber, menuline* line, SInt32* index);

// Adds or moves the line of the resolved menu (f, menunumber): 0, 113, or the cache's error.
// The caller reorders and rebuilds the bar when it asked for a redraw.
OSErr insertline(file* f, SInt32 menunumber, file* parentfile, SInt32 parentnumber, SInt16 position, SInt16 kind);
void deleteline(SInt32 index);
// A line of the menu (f, menunumber) holding its book and menu object: 0 or the store's error
// (said on standard error), holding nothing then.
OSErr completeline(file* f, SInt32 menunumber, menuline* line);
// Gives back what a line holds: unsaved changes of a file that cannot be written are dropped.
void releaseline(const menuline& line);
void reorderlines();
void adjusthiers(file* f, SInt32 menunumber, SInt16 item, bool inserted);
// Deletes the lines of the current set (or of `f` only), last first; protected menus stay unless
// forced, each leaving result text 107.
void closemenus(bool force);
// The lines of `f` in every set, as closemenus treats them; the current set stays current.
void killprojmenus(file* f, bool force);
// Sets or clears cantRemove of the menus of `f` (null: every line) in all sets.
void protectprojmenus(file* f, bool protect);

// The line of the dock menu (kind 7), kept apart from every set; its file is null when none.
menuline& dockline();
short isdockmenuline(const menuline* line);
