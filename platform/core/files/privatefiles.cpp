// The run's private folder under $TMPDIR (else /tmp), made with mkdtemp (mode 0700).
#include "platform/core/files/privatefiles.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::string& folder() {
  static std::string path;
  return path;
}

bool safename(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The folder, made on first use; empty when it cannot be made.
const std::string& privatefolder() {
  std::string& path = folder();
  if (!path.empty()) return path;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestravox-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  path = mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
  return path;
}

std::string pathof(std::string_view name) {
  const std::string& dir = privatefolder();
  return dir.empty() || !safename(name) ? std::string() : dir + "/" + std::string(name);
}

}  // namespace

bool WritePrivateFile(std::string_view name, std::string_view bytes) {
  const std::string path = pathof(name);
  if (path.empty()) return false;
  // Written apart and renamed over, so that a failed write keeps the file that was there.
  const std::string fresh = path + ".new";
  if (unlink(fresh.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  const bool whole = done == bytes.size();
  if (close(fd) != 0 || !whole || rename(fresh.c_str(), path.c_str()) != 0) {
    unlink(fresh.c_str());
    return false;
  }
  return true;
}

bool ReadPrivateFile(std::string_view name, std::string* bytes) {
  const std::string path = pathof(name);
  if (path.empty()) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bytes->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->append(buffer, std::size_t(n));
  }
  close(fd);
  return true;
}

void DeletePrivateFile(std::string_view name) {
  std::string& dir = folder();
  if (dir.empty() || !safename(name)) return;
  unlink((dir + "/" + std::string(name)).c_str());
  if (rmdir(dir.c_str()) == 0) dir.clear();
}

bool PrivateVolumeSpace(std::uint64_t* freeBytes, bool* readOnly) {
  const std::string& dir = privatefolder();
  struct statvfs info {};
  if (dir.empty() || statvfs(dir.c_str(), &info) != 0) return false;
  *freeBytes = std::uint64_t(info.f_bavail) * std::uint64_t(info.f_frsize);
  *readOnly = (info.f_flag & ST_RDONLY) != 0;
  return true;
}
