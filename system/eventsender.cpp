// The name of an event's sender.
#include "system/eventsender.h"

#include "system/eventtargets.h"

namespace {

constexpr Size kURLLimit = 255;

std::string processnamefromaddress(const AppleEvent& event) {
  UInt32 psn[2] = {0, 0};
  if (AEGetAttributePtr(&event, keyAddressAttr, typeProcessSerialNumber, nullptr, psn, sizeof psn, nullptr) != noErr)
    return {};
  return processnameof(psn);
}

}  // namespace

std::string eventsendername(const AppleEvent& event) {
  SInt16 source = 0;
  const bool read = AEGetAttributePtr(&event, keyEventSourceAttr, typeSInt16, nullptr, &source, 2, nullptr) == noErr;
  if (read && source != kAERemoteProcess) return processnamefromaddress(event);
  char url[kURLLimit];
  Size size = 0;
  if (AEGetAttributePtr(&event, keyAddressAttr, typeApplicationURL, nullptr, url, kURLLimit, &size) == noErr && size > 0)
    return std::string(url, std::size_t(std::min(size, kURLLimit)));
  return processnamefromaddress(event);
}
