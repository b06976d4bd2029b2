// The paint buffers as pixels: rows of the 8-bit images over the paint rectangle (colour index 0
// is white), the bits of the mask world, and showing a buffer in the paint window.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"

struct GrafPort;
struct GDevice;

// While it lives, the world is current with a normal pen, black on white and a white background
// pattern; the world that was current comes back when it goes.
class inworld {
 public:
  explicit inworld(GrafPort* world);
  ~inworld();
  inworld(const inworld&) = delete;
  inworld& operator=(const inworld&) = delete;

 private:
  GrafPort* port_ = nullptr;
  GDevice** device_ = nullptr;
};

// Bytes of one row of an 8-bit image over the paint rectangle.
long paintrowbytes();
// True when every pixel of the image is 0.
bool allzero(Handle image);
// Pixels of r (within the paint rectangle) of the image become white (0): all of them, or with
// masked set only those whose mask bit is set.
void whiten(Handle image, const Rect& r, bool masked);
// Whether the mask world's pixel at the point (window coordinates) is set.
bool maskbit(SInt16 v, SInt16 h);
// The pixels of a paint port or world, for CopyBits.
const BitMap* bitsof(GrafPort* port);
// The paint window's port, current; null (and nothing made current) without a paint window.
GrafPort* paintwindowup();
// Copies r of the buffer to the same place in the paint window, black on white; or the buffer's
// from to the window's to (rectangles of one size within the paint rectangle).
void showfrom(GrafPort* buffer, const Rect& r);
void showfrom(GrafPort* buffer, const Rect& from, const Rect& to);
// The paint graphic redrawn in its window from the paint image.
void redrawpaint();
// The mask world becomes the selection image's pixels less the white ones the edges of the paint
// rectangle reach through white: the shapes with their holes.
void shrinkmask();
