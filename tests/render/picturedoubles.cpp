// Test doubles of object geometry and window calls.
#include "picturedoubles.h"

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/mapspot.h"
#include "render/outlines.h"
#include "render/pictures/pictinfo.h"
#include "render/renderers/dimming.h"
#include "render/renderers/grayout.h"
#include "render/renderers/quartzpicture.h"
#include "store/altlists.h"

#include <vector>

// Stands in for the geometry, graying and drawing calls that picture objects make, and builds the
// spots and pictures fed to them. Some doubles only count in the shared doublecalls, so a test
// resets it before relying on a count; others do a small version of the real work. Pictures come
// from painting one offscreen world and recording its copy into a second, and the caller owns the
// handle.
PictureDoubleCalls doublecalls;
void resetpicturedoubles() { doublecalls = PictureDoubleCalls{}; }

// The region is newly allocated on each call, so the caller has to dispose of it.
short getrgnfromspot(spot* s, RgnHandle* region) {
  *region = NewRgn();
  if (s->type == 102) {
    // FrameOval adds its outline to the open region instead of drawing it.
    OpenRgn();
    FrameOval(&s->rect);
    CloseRgn(*region);
  } else {
    RectRgn(*region, &s->rect);
  }
  return 0;
}

void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16) {
  ++doublecalls.mapspot;
  spot& s = recordsof<spot>(spots)[index];
  s.rect = *rect;
}

short bgShouldBeGrayed(spot*) { return doublecalls.grayed ? 1 : 0; }
void GrayOutBox(const Rect*) { ++doublecalls.grayout; }
short quartzdrawpict(PicHandle picture, const Rect* rect) {
  DrawPicture(picture, rect);
  return 0;
}

spot picturespot(SInt16 style, const Rect& rect, SInt16 spotclass) {
  spot s{};
  s.type = style;
  s.spotclass = spotclass;
  s.id = 7;
  s.rect = rect;
  // A fresh handle for each spot; copies of the struct share it, so only one of them may go to
  // disposespot.
  s.alts = NewHandle(0);
  return s;
}

void disposespot(spot& s) { clearalt(s); }

Handle solidpicture(int width, int height, UInt32 colour) {
  return picturefrom(width, height, [colour](int, int) { return colour; });
}

Handle picturefrom(int width, int height, const std::function<UInt32(int, int)>& colourat) {
  GWorldPtr source = nullptr, target = nullptr;
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  CGrafPtr savedPort;
  GDHandle savedDevice;
  GetGWorld(&savedPort, &savedDevice);
  NewGWorld(&source, 32, &bounds, nullptr, nullptr, 0);
  NewGWorld(&target, 32, &bounds, nullptr, nullptr, 0);
  const PixelView view = ViewOf(GetPortBitMapForCopyBits(source));
  for (int v = 0; v < height; ++v)
    for (int h = 0; h < width; ++h) WritePixel(view, h, v, colourat(h, v));
  // OpenPicture records what is drawn in the current port, so target must be current before it.
  SetGWorld(target, nullptr);
  PicHandle pic = OpenPicture(&bounds);
  CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(target), &bounds, &bounds, srcCopy, nullptr);
  ClosePicture();
  // Restoring the port first keeps the current port from pointing at a disposed world.
  SetGWorld(savedPort, savedDevice);
  DisposeGWorld(source);
  DisposeGWorld(target);
  return reinterpret_cast<Handle>(pic);
}
