// Route table `browsehooks`: called from properties/; filled in shell/browsehooks.cpp.
// What the global properties call of browse-mode input: filled by the browse-mode handler when it
// starts; empty means no browse-mode input runs, so no tool tip is shown and no object cursor is up.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct browseroutes {
  void (*cleartooltip)();                             // removes a shown tool tip
  void (*objectcursor)(SInt16 message, Point where);  // shows the cursor of the object under the mouse
};

inline browseroutes browsehooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array browsehookslist{
    route<&browseroutes::cleartooltip>("cleartooltip"),
    route<&browseroutes::objectcursor>("objectcursor"),
};
static_assert(listseverymember(browsehookslist));
