// Lists of what the system holds: installed applications and running programs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mactypes.h"

// The installed applications: the HFS paths of the desktop entries (*.desktop) in the user's and
// the system's application folders (XDG_DATA_HOME, XDG_DATA_DIRS), sorted, each once. 0 or 37.
short listapplications(Handle* out);
// The names of the running processes (their command names), one per line, in process order.
void buildprograms(Handle text);
// The folders listapplications reads, in the order it reads them.
std::vector<std::string> applicationfolders();
