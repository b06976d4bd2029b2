// Installed applications from the desktop entries and running programs from /proc.
#include "system/programlists.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "system/pathforms.h"

namespace {

namespace fs = std::filesystem;

void appendlines(Handle text, const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined.push_back('\r');
    joined += lines[i];
  }
  PtrAndHand(joined.data(), text, Size(joined.size()));
}

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool isnumber(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string> applicationfolders() {
  std::vector<std::string> folders;
  const std::string home = env("XDG_DATA_HOME");
  if (!home.empty()) folders.push_back(home + "/applications");
  else if (!env("HOME").empty()) folders.push_back(env("HOME") + "/.local/share/applications");
  std::string dirs = env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) folders.push_back(dirs.substr(start, end - start) + "/applications");
    start = end + 1;
  }
  return folders;
}

short listapplications(Handle* out) {
  std::set<std::string> entries;
  for (const std::string& folder : applicationfolders()) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".desktop") entries.insert(it->path().string());
    }
  }
  std::vector<std::string> paths;
  for (const std::string& entry : entries) {
    Handle path = NewHandle(0);
    if (path == nullptr || PtrAndHand(entry.data(), path, Size(entry.size())) != noErr) {
      DisposeHandle(path);
      return 37;
    }
    if (posixutf2hfs(path) == 0) paths.emplace_back(*path, size_t(GetHandleSize(path)));
    DisposeHandle(path);
  }
  std::sort(paths.begin(), paths.end());
  *out = NewHandle(0);
  if (*out == nullptr) return 37;
  appendlines(*out, paths);
  return 0;
}

void buildprograms(Handle text) {
  std::vector<std::pair<long, std::string>> processes;
  std::error_code ec;
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (!isnumber(pid)) continue;
    std::ifstream comm(it->path() / "comm");
    std::string name;
    if (std::getline(comm, name) && !name.empty()) processes.emplace_back(std::stol(pid), UTF8ToMacRomanLossy(name));
  }
  std::sort(processes.begin(), processes.end());
  std::vector<std::string> names;
  for (auto& [pid, name] : processes) names.push_back(std::move(name));
  appendlines(text, names);
}
