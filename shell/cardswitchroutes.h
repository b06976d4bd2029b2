// Route table `cardswitchhooks`: called from commands/; filled in shell/enginehooks.cpp.
// What the navigation commands call of the card and window switcher (going to a card and opening
// windows): reached through these entries, filled by that module when the engine starts; an empty
// entry means there is no switcher, and the commands answer 124 (not available).
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct form;

struct cardswitchroutes {
  // Leaves the current card for the card the reference names: 0, an error, or -991 when a
  // handler took the engine elsewhere while the go ran.
  short (*gotowindow)(form* reference);
  // Opens the card in a new window (or brings its open window forward); application: the project
  // a first resolution opens becomes the shared file; invisible: the window opens hidden.
  short (*openwindow)(form* reference, SInt16 application, SInt16 invisible);
};

inline cardswitchroutes cardswitchhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array cardswitchhookslist{
    route<&cardswitchroutes::gotowindow>("gotowindow"),
    route<&cardswitchroutes::openwindow>("openwindow"),
};
static_assert(listseverymember(cardswitchhookslist));
