// Resource forks held in whole files: read at once, replaced at once through a renamed new file.
#include <unistd.h>

#include <filesystem>

#include "platform/core/files/wholefile.h"
#include "platform/core/resourcefile.h"

namespace {

namespace fs = std::filesystem;

class PathStorage final : public ResourceStorage {
 public:
  explicit PathStorage(std::string path) : path_(std::move(path)) {}

  bool readAll(std::string* bytes) override {
    std::string content;
    if (!ReadWholeFile(path_, &content)) return false;
    *bytes = std::move(content);
    return true;
  }

  // A crash or a full disk while writing leaves the old file whole: the new bytes go to a
  // temporary file beside it, which then replaces it. The file keeps its permissions, and a
  // symbolic link keeps pointing at the replaced file.
  bool writeAll(std::string_view bytes) override {
    std::error_code ec;
    const fs::path target = fs::exists(path_, ec) ? fs::canonical(path_, ec) : fs::path(path_);
    if (ec) return false;
    return ReplaceWholeFile(target, target.string() + ".XXXXXX", bytes, ReplacementMode(target));
  }

  bool writable() const override {
    std::error_code ec;
    if (fs::exists(path_, ec)) return ::access(path_.c_str(), W_OK) == 0;
    const fs::path folder = fs::path(path_).parent_path();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
  }

  std::string identity() const override {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path_, ec), ec);
    return ec ? path_ : canonical.string();
  }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<ResourceStorage> ResourceStorageForPath(const std::string& posixPath) {
  return std::make_unique<PathStorage>(posixPath);
}
