// Glue libraries through the dynamic loader.
#include "platform/core/gluelibrary.h"

#include "platform/core/bundle.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>

// Turns a plain library name into a path in the glue folder and opens it with dlopen, keeping one
// record per path. A name passes through suffix removal, the plain-name check and the table of
// loaded libraries before the loader is asked. GlueLibrarySymbol then looks up exports through the
// handle in that record.
struct GlueLibrary {
  void* handle;
};

namespace {

constexpr std::string_view kBundleSuffix = ".bundle";

bool plainname(std::string_view name) {
  // A NUL inside the name would cut the path short at c_str(), before ".so".
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string GlueLibraryFolder() {
  if (const char* folder = std::getenv("KV_GLUE_DIR")) return folder;
  return BundleExecutableFolder() + "/glue";
}

GlueLibrary* LoadGlueLibrary(std::string_view name) {
  // Dropped before the check, so "...bundle" becomes ".." and is refused.
  if (name.ends_with(kBundleSuffix)) name.remove_suffix(kBundleSuffix.size());
  const std::string folder = GlueLibraryFolder();
  if (!plainname(name) || folder.empty()) return nullptr;
  // Kept by path, so that a library is looked for in the folder named now.
  static std::map<std::string, GlueLibrary> loaded;
  const std::string path = folder + "/" + std::string(name) + ".so";
  if (const auto found = loaded.find(path); found != loaded.end()) return &found->second;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // A failure is not recorded, so a later call tries the loader again.
  if (handle == nullptr) return nullptr;
  // Map nodes stay in place as others are added, so this pointer remains good.
  return &loaded.emplace(path, GlueLibrary{handle}).first->second;
}

void* GlueLibrarySymbol(GlueLibrary* library, const char* name) {
  return library != nullptr && name != nullptr ? dlsym(library->handle, name) : nullptr;
}
