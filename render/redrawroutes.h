// Route table `redrawhooks`: called from properties/, shell/; filled in render/redrawhookinstall.cpp.
// What the global and window properties call of the redraw pipeline and the native controls: filled by the
// redraw pipeline when it starts; an empty entry means there is no pipeline, so there is nothing
// on the screen to bring up to date (and no offscreen buffer whose depth could change).
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct wind;

struct redrawroutes {
  void (*setcontrolidleall)();   // refreshes the idle state of every native control
  void (*draweditall)();         // redraws every window
  void (*drawcurrent)();         // redraws the current window whole (drawedit with no area)
  // Rebuilds the offscreen buffer at 1, 8, 16 or 32 bits a pixel; false for any other depth or
  // a failure.
  Boolean (*ChangeOffScreenDepth)(SInt16 bits);
  void (*drawgrow)(wind* entry);  // draws the grow box of a resizable window
};

inline redrawroutes redrawhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array redrawhookslist{
    route<&redrawroutes::setcontrolidleall>("setcontrolidleall"),
    route<&redrawroutes::draweditall>("draweditall"),
    route<&redrawroutes::drawcurrent>("drawcurrent"),
    route<&redrawroutes::ChangeOffScreenDepth>("ChangeOffScreenDepth"),
    route<&redrawroutes::drawgrow>("drawgrow"),
};
static_assert(listseverymember(redrawhookslist));
