// Shaping a movie with a clip region: the region placed on the movie's box, cut to the window.
#pragma once

#include "platform/core/draw/region.h"

struct moov;

struct clipoptions {
  RgnHandle region = nullptr;   // the shape; changed in place
  bool scale = false;           // mapped from its bounds onto the target
  bool centreat = false;        // its centre put at the point, from the target's top-left
  Point centre{};
  Rect target{};
};

// The record's clip becomes the shape placed on the target, or none without a region. The
// region in the options becomes the record's.
void setmovieclip(moov& record, clipoptions& options);
// The region mapped from one rectangle onto another, in place.
void mapregion(RgnHandle region, const Rect& from, const Rect& to);
