// Loading the media layer on first use: the module beside the program (or the build's), its table
// taken once.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>

#include "platform/core/console.h"
#include "platform/gui/application.h"
#include "platform/media/mediaplatform.h"

namespace {

constexpr const char* kModule = "libkvplatformmedia.so";

std::string programfolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string exe(path, std::size_t(length));
  return exe.substr(0, exe.rfind('/') + 1);
}

const mediaplatform* loadlayer() {
  // The layer's threads need the program's application object.
  if (!guihasapplication()) {
    WriteConsoleLine("the media layer needs the application object, which could not be made");
    return nullptr;
  }
  void* module = dlopen((programfolder() + kModule).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) module = dlopen(KV_MEDIA_BUILD_MODULE, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    WriteConsoleLine(std::string("cannot load the media layer: ") + dlerror());
    return nullptr;
  }
  auto entry = reinterpret_cast<const mediaplatform* (*)()>(dlsym(module, "kvmediaplatform"));
  return entry ? entry() : nullptr;
}

}  // namespace

namespace {

std::once_flag once;
std::atomic<const mediaplatform*> layer{nullptr};

}  // namespace

const mediaplatform* media() {
  std::call_once(once, [] { layer = loadlayer(); });
  return layer;
}

const mediaplatform* medialoaded() { return layer; }
