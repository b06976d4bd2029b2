// Route table `liverecordhooks`: called from store/; filled in render/nativecontrolinstall.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct spot;

// The native controls' disposal of a theme button's live control, filled when they start; empty,
// there is no live control to dispose of.
struct liverecordroutes {
  void (*dumpspotcontrol)(spot* s);
};
inline liverecordroutes liverecordhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array liverecordhookslist{
    route<&liverecordroutes::dumpspotcontrol>("dumpspotcontrol"),
};
static_assert(listseverymember(liverecordhookslist));
