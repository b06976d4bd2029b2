// Route table `controlhooks`: called from commands/, render/, shell/; filled in
//   render/nativecontrolinstall.cpp.
// What the redraw calls of the native controls and the selection handles: reached through these
// entries, which those modules fill when they are built. An empty entry means the module is not
// present: there are no live controls to hide, show or animate, and no handles to draw.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct wind;
struct objread;

struct controlroutes {
  // The live theme controls of the window's spots go off-screen before a redraw; default buttons
  // and running progress bars come back after it (flag 1 from the visual effects, 0 else).
  void (*SquashControls)(wind* entry);
  void (*UnsquashDefaults)(wind* entry, SInt16 flag);
  // Turns the animation of a spot list's default buttons and progress indicators on or off.
  void (*setcontrolidle)(Handle spots, SInt16 on);
  // Parks the pulsing default buttons of the entry's card and background off-screen.
  void (*SquashThrobbers)(wind* entry);
  // Draws the selection handles of a spot list's selected spots while an object tool is chosen.
  void (*drawact)(Handle spots);
  // The flush command's work on the object, card, background or window a descriptor names: ends
  // the editing of the object, then disposes every live control of it, to be made anew from the
  // objects, invalidates and redraws; 0 or the error of ending the editing.
  short (*flushobject)(const objread* descriptor);
};

inline controlroutes controlhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array controlhookslist{
    route<&controlroutes::SquashControls>("SquashControls"),
    route<&controlroutes::UnsquashDefaults>("UnsquashDefaults"),
    route<&controlroutes::setcontrolidle>("setcontrolidle"),
    route<&controlroutes::SquashThrobbers>("SquashThrobbers"),
    route<&controlroutes::drawact>("drawact"),
    route<&controlroutes::flushobject>("flushobject"),
};
static_assert(listseverymember(controlhookslist));
