// Test doubles of the redraw calls the offscreen world and the card geometry make before the
// pipeline exists: the redraws asked for and, for the object passes, the visible region's box
// (card coordinates) each saw.
#pragma once

#include <vector>

#include "platform/core/mactypes.h"

struct redrawcalls {
  int drawedits = 0;
  std::vector<Rect> drawcases;
  int movies = 0;
};
extern redrawcalls redraws;
