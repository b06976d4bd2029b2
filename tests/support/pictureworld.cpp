#include "tests/support/pictureworld.h"

#include "platform/core/bigendian.h"
#include "platform/gui/draw/drawprocs.h"

pictureworld::pictureworld(PicHandle picture, const Rect& frame) {
  if (NewGWorld(&world_, 32, &frame, nullptr, nullptr, 0) != noErr) {
    world_ = nullptr;
    return;
  }
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world_, nullptr);
  EraseRect(&frame);
  DrawPicture(picture, &frame);
  SetGWorld(port, device);
}

pictureworld::~pictureworld() {
  if (world_ != nullptr) DisposeGWorld(world_);
}

UInt32 pictureworld::pixel(SInt16 h, SInt16 v) const {
  PixMapHandle pixels = GetGWorldPixMap(world_);
  const auto* row = reinterpret_cast<const UInt8*>(GetPixBaseAddr(pixels)) + v * GetPixRowBytes(pixels);
  return getbe32(row + 4 * h) >> 8;  // the colour bytes lead, the pad byte follows
}
