#include "platform/core/files/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

bool writeAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  // In blocks, not a character at a time: the engine's own resources are read at every start.
  char buffer[16384];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) bytes->append(buffer, n);
  if (std::ferror(file.get()) == 0) return true;
  const int failure = errno;
  file.reset();
  errno = failure;
  return false;
}

bool ReplaceWholeFile(const std::string& target, std::string temporaryTemplate, std::string_view bytes, mode_t mode) {
  const int fd = ::mkstemp(temporaryTemplate.data());
  if (fd < 0) return false;
  const bool written = writeAllTo(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (::close(fd) == 0 && written && ::rename(temporaryTemplate.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporaryTemplate.c_str());
  return false;
}

mode_t ReplacementMode(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}
