// Route table `projecthooks`: called from store/; filled in render/redrawhookinstall.cpp,
//   shell/enginehooks.cpp, store/lifecyclehooks.cpp.
// The routes by which the object cache and the fatal path reach the project life cycle, the
// externals, card rendering and the shell. Each
// subsystem fills its entries when it starts; an empty entry means that service is not present.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct file;

struct projectroutes {
  // Externals: sets up and frees the external entries of a project as it opens and closes.
  OSErr (*openexternals)(file* f);
  void (*closeexternals)(file* f);
  // Project life cycle: opens the project's resource fork with its fonts.
  OSErr (*doresources)(file* f);
  // Card rendering: releases the shared offscreen world (before every fatal alert).
  void (*disposeoffscreen)();
  // Shell: frees the global state before the process ends.
  void (*dumpglobs)(short flag);
};

extern projectroutes projecthooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array projecthookslist{
    route<&projectroutes::openexternals>("openexternals"),
    route<&projectroutes::closeexternals>("closeexternals"),
    route<&projectroutes::doresources>("doresources"),
    route<&projectroutes::disposeoffscreen>("disposeoffscreen"),
    route<&projectroutes::dumpglobs>("dumpglobs"),
};
static_assert(listseverymember(projecthookslist));
