// The process that keeps a folder busy, from the links of /proc.
#include "platform/core/files/volumeusers.h"

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <fstream>
#include <string>

namespace {

std::string linktarget(const std::string& link) {
  std::array<char, PATH_MAX> target{};
  const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
  return length > 0 ? std::string(target.data(), size_t(length)) : std::string();
}

bool within(const std::string& path, const std::string& root) {
  if (path.empty()) return false;
  if (root == "/") return path.front() == '/';
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

bool usesfolder(const std::string& process, const std::string& root) {
  if (within(linktarget(process + "/cwd"), root)) return true;
  DIR* fds = opendir((process + "/fd").c_str());
  if (fds == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(fds);
    if (entry == nullptr) break;
    if (entry->d_name[0] != '.') found = within(linktarget(process + "/fd/" + entry->d_name), root);
  }
  closedir(fds);
  return found;
}

}  // namespace

pid_t ProcessUsingFolder(const std::string& root, std::string* name) {
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return 0;
  pid_t found = 0;
  const std::string self = std::to_string(getpid());
  while (found == 0) {
    const dirent* entry = readdir(processes);
    if (entry == nullptr) break;
    const std::string pid = entry->d_name;
    if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid.front())) || pid == self) continue;
    if (!usesfolder("/proc/" + pid, root)) continue;
    found = pid_t(std::stol(pid));
    if (name != nullptr) {
      std::ifstream comm("/proc/" + pid + "/comm");
      std::getline(comm, *name);
    }
  }
  closedir(processes);
  return found;
}
