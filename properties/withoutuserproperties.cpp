// The engine without user properties and window visibility properties: no object has a user
// property, none can be defined, and every window shows when its layer does.
#include "properties/latentvisseams.h"
#include "properties/userpropseams.h"

namespace {
constexpr short kNoSuchUserProperty = 68;
constexpr short kNotAvailable = 124;
}  // namespace

short proputil(Handle, ConstStr255Param, fred*) { return kNoSuchUserProperty; }
short lowdefineprop(Handle*, ConstStr255Param) { return kNotAvailable; }
short comodproperty(Handle, Handle*, SInt16*, SInt16, ConstStr255Param) { return kNotAvailable; }
short propkillifempty(Handle, ConstStr255Param) { return kNoSuchUserProperty; }
short getmagicupropitem(const spot* s, ConstStr255Param name, SInt16, StringPtr out, ConstStr255Param) {
  if (s == nullptr || name == nullptr || out == nullptr) return 1;
  out[0] = 0;
  return 0;
}
SInt16 getwindowlatentvis(WindowRef) { return 1; }
