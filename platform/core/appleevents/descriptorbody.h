// The body behind a descriptor: its bytes, or its items (list, record, event parameters) and an
// event's attributes. Shared by the descriptor calls and the coercions.
#pragma once

#include <new>
#include <utility>
#include <vector>

#include "platform/core/appleevents/descriptors.h"

struct AEDescBody {
  std::vector<UInt8> bytes;
  std::vector<std::pair<AEKeyword, AEDesc>> items;
  std::vector<std::pair<AEKeyword, AEDesc>> attributes;
};

inline bool iscontainer(DescType type) {
  return type == typeAEList || type == typeAERecord || type == typeAppleEvent;
}
