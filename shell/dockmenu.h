// The dock menu: one menu of a project, kept apart from the menu sets, shown where the desktop
// has a tray.
#pragma once

#include "platform/gui/eventhandlers.h"
#include "platform/gui/menus.h"

struct menuline;

constexpr MenuID kDockMenuID = 4096;

// Builds the dock menu from the line (file and menu number filled) in place of any earlier one.
void setdockmenuline(menuline* line);
void removedockmenu();
// The dock menu's system menu, null when there is none.
MenuRef dockmenu();
// A dock menu item was chosen: "itemSelect" to that item of the dock line's menu; 63 when the
// dock menu has no such item.
short dockmenuchoice(MenuItemIndex item);
// The process-command handler of dock menu choices: "itemSelect" to the chosen item with the front
// window as the target (a script error reported); not handled without a dock menu or for a
// command that is none of its items.
OSStatus PappRTDockMenuHandlerProc(EventHandlerCallRef next, EventRef event, void* userdata);
