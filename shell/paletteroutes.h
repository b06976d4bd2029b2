// Route table `palettehooks`: called from properties/, shell/; filled nowhere, its one entry optional.
// What window highlighting and card changes call of the colour palette of the front card window,
// through an entry that module fills; empty while it is not present (the screens then keep their
// own colours).
#pragma once

#include "platform/core/routelist.h"

struct paletteroutes {
  // Builds the palette of the front card window's colour table.
  void (*buildpalette)();
};

inline paletteroutes palettehooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array palettehookslist{
    route<&paletteroutes::buildpalette>("buildpalette",
                                 "X11 under Qt 6 has no indexed screen, so windows have no palettes"),
};
static_assert(listseverymember(palettehookslist));
