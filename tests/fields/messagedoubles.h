// Recording doubles of the message path for the field tests: each message with its receiver, and
// handlers scripted per message.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct messagedoubles {
  // "openField f1", "mouseDown card"; fields are named by their index: f0, f1, ...
  std::vector<std::string> sent;
  std::map<std::string, std::function<short()>> handlers;
};
extern messagedoubles messages;
