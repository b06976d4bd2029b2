// Recording doubles of what field editing calls of modules built elsewhere: the text engine's
// click and the drag of field text.
#pragma once

#include <vector>

#include "platform/core/mactypes.h"

struct fielddoubles {
  std::vector<Point> textclicks;
  int drags = 0;
  short dragresult = 0;
};

extern fielddoubles fielddouble;
