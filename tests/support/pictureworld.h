// A picture drawn into an offscreen world of its own, so that a test reads the pixels it shows.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"

class pictureworld {
 public:
  // The picture drawn over white at `frame` in a 32-bit world of that frame; `drawn()` says
  // whether the world could be made.
  pictureworld(PicHandle picture, const Rect& frame);
  ~pictureworld();
  pictureworld(const pictureworld&) = delete;
  pictureworld& operator=(const pictureworld&) = delete;

  bool drawn() const { return world_ != nullptr; }
  // The colour at (h, v) as 0xRRGGBB.
  UInt32 pixel(SInt16 h, SInt16 v) const;

 private:
  GWorldPtr world_ = nullptr;
};
