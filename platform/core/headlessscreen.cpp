// The one screen of a headless run.
#include "platform/core/headlessscreen.h"

#include <cstdlib>
#include <string_view>

bool headlessscreensgiven() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform != nullptr && std::string_view(platform).starts_with("offscreen:configfile=");
}
