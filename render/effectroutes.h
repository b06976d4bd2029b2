// Route table `effecthooks`: called from commands/, properties/; filled in shell/enginehooks.cpp.
// What the visual-effect and unlock commands call of card rendering: reached through these
// entries, filled by the rendering code when the engine starts, because the effect queue and
// driver draw through parts of the redraw pipeline and native controls still being built. An
// empty entry means there is no renderer: nothing is queued or drawn.
#pragma once

#include "platform/core/routelist.h"

#include "platform/gui/draw/port.h"
#include "render/visualeffects.h"

struct wind;
struct objread;

struct effectroutes {
  // The effect queue and driver (render/visualeffects.h).
  Boolean (*pusheffect)(const visualeffect* entry);
  void (*draweffect)(SInt16 frameflag, RgnHandle region);
  // Redraws a rectangle of the window (the whole window for null).
  void (*drawedit)(wind* entry, const Rect* area);
  // Puts the window's default buttons and progress bars back after drawing.
  void (*UnsquashDefaults)(wind* entry, SInt16 flag);
  // The outline region of the object a descriptor holds, into rgn: 0 or an error.
  short (*spotorgn)(const objread* descriptor, RgnHandle rgn);
};

inline effectroutes effecthooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array effecthookslist{
    route<&effectroutes::pusheffect>("pusheffect"),
    route<&effectroutes::draweffect>("draweffect"),
    route<&effectroutes::drawedit>("drawedit"),
    route<&effectroutes::UnsquashDefaults>("UnsquashDefaults"),
    route<&effectroutes::spotorgn>("spotorgn"),
};
static_assert(listseverymember(effecthookslist));
