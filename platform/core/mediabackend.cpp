// The media backend's presence, by whether the dynamic loader can load its library.
#include "platform/core/mediabackend.h"

#include <dlfcn.h>

bool MediaBackendPresent() {
  static const bool present = [] {
    void* library = dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return false;
    dlclose(library);
    return true;
  }();
  return present;
}
