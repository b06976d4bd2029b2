// Route table `memoryhooks`: called from commands/, store/; filled in render/pictures/pictureinstall.cpp,
//   script/hiercache.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

// The caches of other subsystems that give memory back; each answers non-zero when it freed
// something. An empty entry is a cache that is not present.
struct memoryroutes {
  short (*cleanhier)();   // the compiled-script cache
  short (*cleanpicts)();  // the picture cache
};
extern memoryroutes memoryhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array memoryhookslist{
    route<&memoryroutes::cleanhier>("cleanhier"),
    route<&memoryroutes::cleanpicts>("cleanpicts"),
};
static_assert(listseverymember(memoryhookslist));
