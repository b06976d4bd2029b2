// What the shutdown and the list fields call of the externals and the glue bundles: reached
// through these entries, filled by them when they are built (sendxrtnevent and PUnRegisterEvent
// are declared in externals/xrtnevents.h). Empty entries: no external is loaded (so none is
// registered for anything) and no spell checker is open.
#pragma once

#include "externals/xrtnevents.h"

struct xrtneventservices {
  // sendxrtnevent
  decltype(&::sendxrtnevent) deliver;
  // PUnRegisterEvent
  decltype(&::PUnRegisterEvent) unregister;
  // Closes the spell-checking document of the text glue bundle when one is open.
  void (*MyKillSpellChecker)();
};

inline xrtneventservices xrtneventhooks{};
