// Test doubles of what the redraw pipeline calls of modules built elsewhere (renderers, theme
// buttons, native controls, selection handles, field furniture, pictures, movies): each call is
// recorded as a line "name style mode depth" or "name style list index", in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct spot;

struct pipelinecalls {
  std::vector<std::string> calls;
  // Run by the shape renderers' doubles, to let a test misbehave inside a renderer.
  std::function<void(spot*)> onshape;
  std::vector<std::pair<Handle, SInt16>> idles;  // setcontrolidle
  std::vector<SInt16> comments;                  // picture comments through the port
};
extern pipelinecalls pipeline;
void resetpipelinedoubles();
// Only the calls whose name starts with prefix.
std::vector<std::string> callsnamed(const std::string& prefix);
