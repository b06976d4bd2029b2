// Gestalt selectors answered for this platform layer, and probes of the operating system underneath.
//
// /etc/os-release holds lines KEY=VALUE; a value may be quoted with " or ', and inside double
// quotes a backslash escapes the next character. /proc/cpuinfo holds lines "key<tabs>: value",
// one block per processor.
#include "platform/core/gestalt.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

struct GestaltAnswer {
  OSType selector;
  SInt32 response;
};

// Fixed answers: the level of the platform interface this layer gives the engine. Drag and drop,
// movies and sound are announced only once their layers exist, so the engine never relies on them.
constexpr GestaltAnswer kFixedAnswers[] = {
    {fourcc("sysv"), 0x1068}, {fourcc("sys1"), 10},     {fourcc("sys2"), 6},
    {fourcc("sys3"), 8},      {fourcc("cntl"), 0x1},    {fourcc("uisv"), 0x00030000},
    {fourcc("qd  "), 0x0300}, {fourcc("addr"), 0x7},    {fourcc("ppcf"), 0x0},
    {fourcc("cbon"), 0x0160}, {fourcc("cmnu"), 0x2},
};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
    return std::string(value.substr(1, value.size() - 2));
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
  std::string result;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    result.push_back(value[i]);
  }
  return result;
}

std::optional<std::string> osReleaseValue(std::string_view key) {
  std::ifstream file("/etc/os-release");
  for (std::string line; std::getline(file, line);) {
    const std::string_view entry(line);
    if (entry.size() > key.size() && entry.substr(0, key.size()) == key && entry[key.size()] == '=') {
      std::string value = unquoted(trimmed(entry.substr(key.size() + 1)));
      if (!value.empty()) return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> cpuInfoValue(std::string_view key) {
  std::ifstream file("/proc/cpuinfo");
  for (std::string line; std::getline(file, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (trimmed(std::string_view(line).substr(0, colon)) != key) continue;
    std::string value(trimmed(std::string_view(line).substr(colon + 1)));
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

utsname kernelNames() {
  utsname names{};
  if (uname(&names) != 0) names = utsname{};
  return names;
}

SInt32 testsystemversion = 0;

}  // namespace

void GestaltSetSystemVersionForTesting(SInt32 version) { testsystemversion = version; }
SInt32 GestaltSystemVersionForTesting() { return testsystemversion; }

OSErr Gestalt(OSType selector, SInt32* response) {
  if (response == nullptr) return paramErr;
  if (selector == fourcc("sysv") && testsystemversion != 0) {
    *response = testsystemversion;
    return noErr;
  }
  for (const auto& answer : kFixedAnswers) {
    if (answer.selector == selector) {
      *response = answer.response;
      return noErr;
    }
  }
  if (selector == fourcc("ram ")) {
    *response = static_cast<SInt32>(std::min<UInt64>(PhysicalMemoryBytes(), 0x7FFFFFFF));
    return noErr;
  }
  return gestaltUndefSelectorErr;
}

std::string OperatingSystemName() {
  if (auto name = osReleaseValue("NAME")) return *name;
  return kernelNames().sysname;
}

std::string OperatingSystemVersion() {
  if (auto version = osReleaseValue("VERSION_ID")) return *version;
  return kernelNames().release;
}

std::string ProcessorName() {
  if (auto model = cpuInfoValue("model name")) return *model;
  return kernelNames().machine;
}

UInt64 PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = MemoryPageSize();
  return pages > 0 && pageSize > 0 ? UInt64(pages) * UInt64(pageSize) : 0;
}

long MemoryPageSize() {
  const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? size : 4096;
}
