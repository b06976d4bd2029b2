// What renaming menu items calls of the dock menu: reached through this entry, which the menus fill
// when they are built. Empty: there is no dock menu to rebuild.
#pragma once

struct menuline;

struct dockmenuservices {
  // Rebuilds the dock menu from the line installed as the dock menu.
  void (*setdockmenuline)(const menuline* line);
};

inline dockmenuservices dockmenuhooks{};
