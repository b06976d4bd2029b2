// Route table `controlpropertyhooks`: called from properties/; filled in render/nativecontrolinstall.cpp.
// What the property code calls of the native controls when control data or a button's name
// changes: reached through these entries, which the native controls fill when they are built. An
// empty entry means they are not present: no name carries control data, no live control exists,
// and nothing needs rebuilding.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct objread;
struct spot;

struct controlpropertyroutes {
  // 1 when the name (or the list entry at the 0-based index) is the user property that holds the
  // control data of the descriptor's object, by its style.
  short (*ismagicuprop)(const objread* descriptor, ConstStr255Param name);
  short (*ismagicupropidx)(const objread* descriptor, SInt32 index);
  // 1 when the descriptor names an object whose style keeps control data in a user property.
  short (*readhasmagicuprops)(const objread* descriptor);
  // Has the native controls of what the descriptor names made again (all: every one, else only
  // tabs and popup menus), redrawing it when its window shows it.
  void (*lowflush)(objread* descriptor, SInt16 all);
  // Brings up the spot's live control (told whether it belongs to the background) / takes it down.
  void (*docontrolup)(spot* object, SInt16 inbackground);
  void (*docontroldown)(spot* object);
};

inline controlpropertyroutes controlpropertyhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array controlpropertyhookslist{
    route<&controlpropertyroutes::ismagicuprop>("ismagicuprop"),
    route<&controlpropertyroutes::ismagicupropidx>("ismagicupropidx"),
    route<&controlpropertyroutes::readhasmagicuprops>("readhasmagicuprops"),
    route<&controlpropertyroutes::lowflush>("lowflush"),
    route<&controlpropertyroutes::docontrolup>("docontrolup"),
    route<&controlpropertyroutes::docontroldown>("docontroldown"),
};
static_assert(listseverymember(controlpropertyhookslist));
