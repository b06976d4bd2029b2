// Route table `windowframehooks`: called from render/, shell/; filled in shell/customframes.cpp.
// What window updates and the redraw call of the custom window frames, through an entry that
// module fills; empty while it is not present (then no grip is drawn over the window's corner).
#pragma once

#include "platform/core/routelist.h"

#include "platform/gui/windows.h"

struct windowframeroutes {
  // Draws the grip in the bottom-right corner of a metal window.
  void (*myDrawMetalGrow)(WindowRef window);
};

inline windowframeroutes windowframehooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array windowframehookslist{
    route<&windowframeroutes::myDrawMetalGrow>("myDrawMetalGrow"),
};
static_assert(listseverymember(windowframehookslist));
