// Route table `liverecordhooks`: called from store/; filled in render/nativecontrolinstall.cpp.
// Run-time records that a spot holds while its card is shown: a field's live text-engine or list
// record and a theme button's native control. They are never stored.
#pragma once

#include "platform/core/routelist.h"

#include "store/objectrecords.h"

// Releases the spot's run-time records and clears their slots.
void disposeliverecords(spot& s);

// The native controls' disposal of a theme button's live control, filled when they start; empty,
// there is no live control to dispose of.
struct liverecordservices {
  void (*dumpspotcontrol)(spot* s);
};
inline liverecordservices liverecordhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array liverecordhookslist{
    route<&liverecordservices::dumpspotcontrol>("dumpspotcontrol"),
};
static_assert(listseverymember(liverecordhookslist));
