// Glue libraries through the dynamic loader.
#include "platform/core/gluelibrary.h"

#include "platform/core/bundle.h"

#include <dlfcn.h>

#include <map>
#include <string>

struct GlueLibrary {
  void* handle;
};

namespace {

bool plainname(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

GlueLibrary* LoadGlueLibrary(std::string_view name) {
  if (!plainname(name)) return nullptr;
  static std::map<std::string, GlueLibrary> loaded;
  const std::string key(name);
  if (const auto found = loaded.find(key); found != loaded.end()) return &found->second;
  const std::string path = BundleExecutableFolder() + "/glue/" + key + ".so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return &loaded.emplace(key, GlueLibrary{handle}).first->second;
}
