// The running programs of this user (no kernel threads), read from /proc in pid order, each named
// by the program name it gives on the session bus when it is there, else by its command name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct runningprocess {
  UInt32 pid;
  std::string name;     // Mac Roman
  bool acceptsevents;   // on the session bus: takes high-level events (mode bit 0x40)
};

// The program name a process gives on the bus, if it is there; filled by the event transport.
using busprogramname = std::function<std::optional<std::string>(UInt32 pid)>;
void setbusprogramname(busprogramname lookup);

std::vector<runningprocess> runningprocesses();
// The process's name as the list gives it; empty when it is not running.
std::string processname(UInt32 pid);
