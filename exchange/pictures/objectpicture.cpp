// Drawing a spot list into a picture through the card renderer.
#include "exchange/pictures/objectpicture.h"

#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "render/controllife.h"
#include "render/offscreen.h"
#include "render/renderers/drawspot.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"

namespace {
constexpr SInt32 kLongestRow = 16380;
}  // namespace

// At width 5000 a depth of 32 needs 20000 bytes a row and is halved to 16, which needs 10000. At 4
// bits depth / 8 is 0, which ends the loop for any width.
SInt16 picturedepth(SInt16 depth, SInt32 width) {
  while (depth > 1 && SInt64(width) * (depth / 8) > kLongestRow) depth = SInt16(depth / 2);
  return depth;
}

PicHandle spotopic(Handle spots) {
  Rect frame{};
  calcbounds(spots, &frame, boundsall);
  const SInt32 offscreendepth = GetOffScreenDepth();
  const SInt16 depth = picturedepth(SInt16(offscreendepth > 0 ? offscreendepth : 32), frame.right - frame.left);
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  GWorldPtr world = nullptr;
  if (EmptyRect(&frame) || NewGWorld(&world, depth, &frame, nullptr, nullptr, noNewDevice) != noErr) return nullptr;
  PixMapHandle pixels = GetGWorldPixMap(world);
  LockPixels(pixels);
  SetGWorld(world, nullptr);
  ClipRect(&frame);
  // Clearing comes before OpenPicture, so the world starts blank without the erase being recorded
  // in the picture.
  EraseRect(&frame);
  putdowncontrols(spots);
  const SInt16 wasdrawing = mainglobals.portdrawing;
  const Rect wasrect = mainglobals.portdrawrect;
  PicHandle picture = OpenPicture(&frame);
  // Both globals are changed only while drawspot runs, and the caller's values are put back
  // afterwards.
  mainglobals.portdrawing = 1;
  mainglobals.portdrawrect = frame;
  drawspot(spots);
  mainglobals.portdrawing = wasdrawing;
  mainglobals.portdrawrect = wasrect;
  if (picture != nullptr) ClosePicture();
  putdowncontrols(spots);
  UnlockPixels(pixels);
  // The saved port is made current before the world is disposed, so that the current port never
  // points at a freed world.
  SetGWorld(saved, device);
  DisposeGWorld(world);
  return picture;
}
