// Route table `xrtneventhooks`: called from commands/, fields/, properties/; filled in
//   externals/glueload.cpp, shell/enginehooks.cpp.
// What the shutdown and the list fields call of the externals and the glue bundles: reached
// through these entries, filled by them when they are built (sendxrtnevent and PUnRegisterEvent
// are declared in externals/xrtnevents.h). Empty entries: no external is loaded (so none is
// registered for anything) and no spell checker is open.
#pragma once

#include "platform/core/routelist.h"

#include "externals/xrtnevents.h"

struct xrtneventroutes {
  // sendxrtnevent
  decltype(&::sendxrtnevent) deliver;
  // PUnRegisterEvent
  decltype(&::PUnRegisterEvent) unregister;
  // Closes the spell-checking document of the text glue bundle when one is open.
  void (*MyKillSpellChecker)();
};

inline xrtneventroutes xrtneventhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array xrtneventhookslist{
    route<&xrtneventroutes::deliver>("deliver"),
    route<&xrtneventroutes::unregister>("unregister"),
    route<&xrtneventroutes::MyKillSpellChecker>("MyKillSpellChecker"),
};
static_assert(listseverymember(xrtneventhookslist));
