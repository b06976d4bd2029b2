// Route table `windowfronthooks`: called from commands/, shell/; filled in shell/enginehooks.cpp.
// What the close and quit commands call of window management: reached through these entries,
// filled by that module when it is built (the declarations are in shell/windowmanagement.h). An
// empty entry finds no front window and changes no highlighting.
#pragma once

#include "platform/core/routelist.h"

#include "platform/gui/windows.h"

struct windowfrontroutes {
  // The frontmost card window by the layering rules, or null.
  void (*topwindow)(WindowRef* window);
  // Gives every window its active or inactive look.
  void (*hilitewindows)();
  // Brings the window to the front of its layer and activates it.
  void (*selectwindow)(WindowRef window);
};

inline windowfrontroutes windowfronthooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array windowfronthookslist{
    route<&windowfrontroutes::topwindow>("topwindow"),
    route<&windowfrontroutes::hilitewindows>("hilitewindows"),
    route<&windowfrontroutes::selectwindow>("selectwindow"),
};
static_assert(listseverymember(windowfronthookslist));
