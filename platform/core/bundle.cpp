// The application bundle: the executable's folder, its Resources folder and its Info.plist.
#include "platform/core/bundle.h"

#include "platform/core/files/wholefile.h"
#include "platform/core/plist.h"
#include "platform/core/resourcefile.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

// Locates the Resources folder and serves what lies in it: Info.plist values, string tables and
// the application resource file. BundleResourcesFolder() is asked on each lookup, and
// currentInfo() compares its answer with the folder of the one cached BundleInfo, reading the
// plist again when they differ. The Info functions go through that cache, and string tables have
// their own, keyed by path. The resource file is opened once and then stays the same whatever the
// folder becomes.
struct BundleInfo {
  std::string folder;  // the Resources folder it was read from
  bool loaded = false;
  std::string error;
  PlistValue root;
};

// A failed read is cached too, so a missing plist is not tried again until the folder changes. A
// reload overwrites this same object, which ends the life of pointers that infoValue() gave out.
BundleInfo& currentInfo() {
  static BundleInfo info;
  std::string folder = BundleResourcesFolder();
  if (info.folder != folder) {
    info = BundleInfo{};
    info.folder = folder;
    std::string path = folder + "/Info.plist";
    info.loaded = ReadPlistFile(path, &info.root, &info.error);
    if (info.loaded && info.root.type != PlistType::dict) {
      info.loaded = false;
      info.error = path + " is damaged: its top value is not a dict";
    }
    // Drops whatever was read, such as a top-level array, so that no value remains beside loaded
    // == false.
    if (!info.loaded) info.root = PlistValue{};
  }
  return info;
}

const PlistValue* infoValue(std::string_view key) {
  BundleInfo& info = currentInfo();
  return info.loaded ? PlistLookup(info.root, key) : nullptr;
}

short applicationFile = -1;

}  // namespace

std::string BundleExecutableFolder() {
  // The kernel gives the link as an absolute path with every symlink already resolved.
  std::error_code failure;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
  return failure ? std::string() : executable.parent_path().string();
}

std::string BundleResourcesFolder() {
  const char* overridden = std::getenv("KV_RESOURCES_DIR");
  if (overridden != nullptr && overridden[0] != '\0') return overridden;
  return BundleExecutableFolder() + "/Resources";
}

bool BundleLoadInfo(std::string* error) {
  BundleInfo& info = currentInfo();
  if (!info.loaded && error != nullptr) *error = info.error;
  return info.loaded;
}

std::optional<std::string> BundleInfoString(std::string_view key) {
  const PlistValue* value = infoValue(key);
  if (value == nullptr) return std::nullopt;
  switch (value->type) {
    case PlistType::string:
    case PlistType::date:
      return value->text;
    case PlistType::integer:
      return std::to_string(value->integer);
    case PlistType::real: {
      char digits[32];
      // Gives the shortest digits that read back as the same double, so 0.1 becomes "0.1"; the
      // longest such form fits in the 32 bytes.
      auto end = std::to_chars(digits, digits + sizeof digits, value->real).ptr;
      return std::string(digits, end);
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> BundleInfoBool(std::string_view key) {
  const PlistValue* value = infoValue(key);
  if (value == nullptr || value->type != PlistType::boolean) return std::nullopt;
  return value->flag;
}

OSErr OpenApplicationResources() {
  if (applicationFile != -1) {
    UseResFile(applicationFile);
    return noErr;
  }
  std::string path = BundleResourcesFolder() + "/" + std::string(kApplicationResourceFile);
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return resFNotFound;
  short file = FSOpenResFile(path, fsRdPerm);
  if (file == -1) {
    OSErr error = ResError();
    // Makes sure a failed open is not reported as noErr when ResError() has no code to give.
    return error != noErr ? error : OSErr(resFNotFound);
  }
  applicationFile = file;
  return noErr;
}

short ApplicationResourceFile() { return applicationFile; }

std::string BundleLocalizedString(std::string_view table, std::string_view key) {
  using entries = std::map<std::string, std::string, std::less<>>;
  static std::map<std::string, entries> tables;  // by path
  const std::string path = BundleResourcesFolder() + "/" + std::string(table) + ".strings";
  auto found = tables.find(path);
  // A table that cannot be read is stored empty, so its file is not tried again and its keys come
  // back as themselves.
  if (found == tables.end()) {
    entries read;
    std::string bytes;
    if (ReadWholeFile(path, &bytes)) {
      std::string_view rest(bytes);
      while (!rest.empty()) {
        // Without a final line feed, find() gives npos and the minimum takes the rest as the last
        // line.
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t tab = line.find('\t');
        if (line.starts_with('#') || tab == std::string_view::npos) continue;
        // The first tab splits the line, so a value may hold further tabs. emplace() keeps the
        // first value of a repeated key.
        read.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
      }
    }
    found = tables.emplace(path, std::move(read)).first;
  }
  const auto entry = found->second.find(key);
  return entry != found->second.end() ? entry->second : std::string(key);
}
