#include "exchange/objectids.h"

#include "platform/core/memory.h"
#include "store/objectrecords.h"

UInt32 uniqueid(Handle spots, UInt32 wanted) {
  constexpr UInt32 kLowestMadeUp = 100;
  UInt32 candidate = kLowestMadeUp;
  const Size count = spots ? GetHandleSize(spots) / Size(sizeof(spot)) : 0;
  const auto* members = count ? reinterpret_cast<const spot*>(*spots) : nullptr;
  for (Size i = 0; i < count; ++i) {
    const UInt32 id = members[i].id;
    if (id >= candidate) candidate = id + 1;
    if (id == wanted) wanted = 0;
  }
  return wanted ? wanted : candidate;
}
