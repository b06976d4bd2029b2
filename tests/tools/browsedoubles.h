// Doubles of the message path and of the modules browse input calls that are built elsewhere:
// every message is recorded with its receiver, and handlers can be scripted per message.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct browsedoubles {
  // "mouseDown b1", "mouseUp card", in order of sending; objects are named by the name given to
  // their spot list and index (see namespot).
  std::vector<std::string> sent;
  // A handler run when the message arrives (by message name); its result is the send's.
  std::map<std::string, std::function<short()>> handlers;
  std::map<std::pair<Handle, short>, std::string> names;
  int putdowns = 0;
};
extern browsedoubles browse;

void namespot(Handle spots, short index, const std::string& name);
