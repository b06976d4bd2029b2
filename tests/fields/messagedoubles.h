// Recording doubles of the message path for the field tests: each message with its receiver, and
// handlers scripted per message.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/mactypes.h"

struct messagedoubles {
  // "openField f1", "mouseDown card"; fields are named by their index: f0, f1, ...
  std::vector<std::string> sent;
  std::map<std::string, std::function<short()>> handlers;
  // The codes offered to externals with their targets, and what an external answers to them.
  std::vector<std::pair<SInt16, const void*>> offered;
  std::map<SInt16, SInt16> xrtnanswers;
};
extern messagedoubles messages;
