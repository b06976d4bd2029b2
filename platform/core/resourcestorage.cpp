// Resource forks held in whole files: read at once, replaced at once through a renamed new file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resourcefile.h"

namespace {

namespace fs = std::filesystem;

bool writeAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

mode_t creationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

class PathStorage final : public ResourceStorage {
 public:
  explicit PathStorage(std::string path) : path_(std::move(path)) {}

  bool readAll(std::string* bytes) override {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    // In blocks, not a character at a time: the engine's own resources are read at every start.
    std::string content;
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0) content.append(block, size_t(in.gcount()));
    if (in.bad()) return false;
    *bytes = std::move(content);
    return true;
  }

  // A crash or a full disk while writing leaves the old file whole: the new bytes go to a
  // temporary file beside it, which then replaces it. The file keeps its permissions, and a
  // symbolic link keeps pointing at the replaced file.
  bool writeAll(std::string_view bytes) override {
    std::error_code ec;
    fs::path target = fs::exists(path_, ec) ? fs::canonical(path_, ec) : fs::path(path_);
    if (ec) return false;
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : creationMode();
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    const bool ok = writeAllTo(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
      ::unlink(temporary.c_str());
      return false;
    }
    return true;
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
