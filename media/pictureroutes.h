// Route table `picturehooks`: called from commands/, properties/, store/; filled in
//   render/pictures/pictureinstall.cpp.
// What the global properties call of the picture player: filled by the pictures layer when it
// starts; empty means no picture has been buffered, so there is no cache to empty.
#pragma once

#include "platform/core/routelist.h"

struct pictureroutes {
  void (*purgepictbuffer)();  // empties the picture buffer cache
};

inline pictureroutes picturehooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array picturehookslist{
    route<&pictureroutes::purgepictbuffer>("purgepictbuffer"),
};
static_assert(listseverymember(picturehookslist));
