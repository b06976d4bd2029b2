// The running processes of this user from /proc.
#include "platform/core/processlist.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"

namespace fs = std::filesystem;

namespace {

busprogramname& lookup() {
  static busprogramname name;
  return name;
}

std::optional<UInt32> pidof(const std::string& name) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return UInt32(std::stoul(name));
}

// Whether the process runs a program: a kernel thread runs none (its flags carry PF_KTHREAD; a root
// user would see them all), nor does a process that ended while its stat was read (ESRCH).
bool runsprogram(const fs::path& folder) {
  std::string line;
  if (!ReadWholeFile(folder / "stat", &line)) return false;
  const size_t afterName = line.rfind(')');
  if (afterName == std::string::npos) return false;
  std::istringstream fields(line.substr(afterName + 1));
  std::string state, skipped;
  unsigned long flags = 0;
  fields >> state;
  for (int i = 0; i < 5; ++i) fields >> skipped;  // ppid, pgrp, session, tty, tpgid
  constexpr unsigned long kKernelThread = 0x00200000;
  return (fields >> flags) && (flags & kKernelThread) == 0;
}

std::optional<runningprocess> readprocess(UInt32 pid) {
  const fs::path folder = fs::path("/proc") / std::to_string(pid);
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || info.st_uid != getuid() || !runsprogram(folder)) return std::nullopt;
  if (lookup())
    if (auto name = lookup()(pid)) return runningprocess{pid, UTF8ToMacRomanLossy(*name), true};
  std::ifstream comm(folder / "comm");
  std::string name;
  if (!std::getline(comm, name) || name.empty()) return std::nullopt;
  return runningprocess{pid, UTF8ToMacRomanLossy(name), false};
}

}  // namespace

void setbusprogramname(busprogramname name) { lookup() = std::move(name); }

std::vector<runningprocess> runningprocesses() {
  std::vector<UInt32> pids;
  std::error_code ec;
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec))
    if (auto pid = pidof(it->path().filename().string())) pids.push_back(*pid);
  std::sort(pids.begin(), pids.end());
  std::vector<runningprocess> list;
  for (const UInt32 pid : pids)
    if (auto process = readprocess(pid)) list.push_back(std::move(*process));
  return list;
}

std::string processname(UInt32 pid) {
  auto process = readprocess(pid);
  return process ? process->name : std::string();
}
