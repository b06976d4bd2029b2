// Route table `dialogshell`: called from dialogs/; filled in shell/enginehooks.cpp.
// What the dialogs call of the application shell, filled when the engine's subsystems are joined
// (a hook left empty is skipped), so the dialogs build and test without the shell.
#pragma once

#include "platform/core/routelist.h"

#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/windows.h"

struct dialogshellroutes {
  void (*hiliteone)(WindowRef window, Boolean active) = nullptr;  // a window's active or inactive look
  void (*bringapptofront)(SInt16 allwindows) = nullptr;
  // While a dialog runs: every card window drawn again, an update of another window drawn (1) or
  // left to the dialog (0), the clipboard read again when it changed, whether the engine is in front.
  void (*redrawbehind)() = nullptr;
  SInt16 (*updatebehind)(const EventRecord* event, WindowRef dialog) = nullptr;
  void (*checkscrap)() = nullptr;
  SInt16 (*weAreFrontApp)() = nullptr;
  // A dialog window shown and hidden with the engine's transition (plain without the hooks).
  void (*showwindow)(WindowRef window) = nullptr;
  void (*hidewindow)(WindowRef window) = nullptr;
  // After a dialog: the window's whole card drawn again, scroll bars and movies included.
  void (*drawframe)(WindowRef window) = nullptr;
  // The menu bar off while a dialog runs (whether each menu was enabled), and back as it was.
  std::vector<bool> (*disablemenubar)() = nullptr;
  void (*reenablemenubar)(const std::vector<bool>& enabled) = nullptr;
};
extern dialogshellroutes dialogshell;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array dialogshelllist{
    route<&dialogshellroutes::hiliteone>("hiliteone"),
    route<&dialogshellroutes::bringapptofront>("bringapptofront"),
    route<&dialogshellroutes::redrawbehind>("redrawbehind"),
    route<&dialogshellroutes::updatebehind>("updatebehind"),
    route<&dialogshellroutes::checkscrap>("checkscrap"),
    route<&dialogshellroutes::weAreFrontApp>("weAreFrontApp"),
    route<&dialogshellroutes::showwindow>("showwindow"),
    route<&dialogshellroutes::hidewindow>("hidewindow"),
    route<&dialogshellroutes::drawframe>("drawframe"),
    route<&dialogshellroutes::disablemenubar>("disablemenubar"),
    route<&dialogshellroutes::reenablemenubar>("reenablemenubar"),
};
static_assert(listseverymember(dialogshelllist));
