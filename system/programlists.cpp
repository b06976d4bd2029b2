// Running programs from /proc.
#include "system/programlists.h"

#include <algorithm>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/core/macroman.h"
#include "platform/core/memory.h"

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

bool isnumber(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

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
