// Route table `menubarhooks`: called from commands/, properties/; filled in shell/menuhookinstall.cpp.
// What the menu commands and the global properties of the menu bar call of the bar, the menu
// choices and the dock menu: reached through these entries, filled when the engine starts, so
// that the command table does not bring the bar into every program. An empty entry changes
// nothing on screen and chooses nothing.
#pragma once

#include "platform/core/routelist.h"

#include "platform/gui/menus.h"

#include <string_view>

struct hier;
struct atom;
struct menuline;

struct menubarroutes {
  // Rebuilds the bar from the current menu set and draws it.
  void (*rebuild)();
  // Each Font menu item drawn in its own font, or all in the system font.
  void (*wysiwygfontmenu)(bool on);
  // The dockMenu setter's statement after `to`: 0 or an error.
  short (*setdockmenu)(hier* context, atom* atoms, const char* source, Handle variables);
  // shell/menubuild.h, shell/menuchoice.h, shell/dockmenu.h.
  MenuRef (*loadmenu)(const menuline& line, MenuID id);
  short (*docommand)(SInt32 menuresult);
  short (*domenu)(std::string_view text);
  void (*setdockmenuline)(menuline* line);
  void (*removedockmenu)();
  // The menu bar shown and hidden as the visible property asks.
  void (*showmenu)();
  void (*hidemenu)();
};

inline menubarroutes menubarhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array menubarhookslist{
    route<&menubarroutes::rebuild>("rebuild"),
    route<&menubarroutes::wysiwygfontmenu>("wysiwygfontmenu"),
    route<&menubarroutes::setdockmenu>("setdockmenu"),
    route<&menubarroutes::loadmenu>("loadmenu"),
    route<&menubarroutes::docommand>("docommand"),
    route<&menubarroutes::domenu>("domenu"),
    route<&menubarroutes::setdockmenuline>("setdockmenuline"),
    route<&menubarroutes::removedockmenu>("removedockmenu"),
    route<&menubarroutes::showmenu>("showmenu"),
    route<&menubarroutes::hidemenu>("hidemenu"),
};
static_assert(listseverymember(menubarhookslist));
