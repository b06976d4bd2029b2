// The media libraries' presence, by whether the dynamic loader can load them.
#include "platform/core/mediabackend.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

// Probes for each library by opening it and closing it again at once; function-local statics keep
// the first answer, so a later installation goes unnoticed until the process restarts.
bool loads(const char* library) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

}  // namespace

bool MediaBackendPresent() {
  static const bool present = loads("libQt6Multimedia.so.6");
  return present;
}

bool SpeechSynthesisPresent() {
  static const bool present = loads("libespeak-ng.so.1");
  return present;
}

bool SpeechRecognitionPresent() {
  // The constant already ends in en-us, so the file tested lies under en-us/en-us.
  static const bool present =
      loads("libpocketsphinx.so.3") && std::filesystem::exists(std::string(kRecognitionModel) + "/en-us/mdef");
  return present;
}
