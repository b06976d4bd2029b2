// Drawing a film's frames: one frame of the strip into the current port with an ink, and frames
// composited over the window's own pixels that they cover.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "render/tempbuffer.h"

// The ink that draws only the frame's shape: what black encloses, black included.
inline constexpr SInt16 kFilmMaskInk = -1;

// One frame of the world at the destination of the current port, limited to the mask region when
// given: inks below 256 copy through the port's bits, the alpha inks (256 and above) blend each
// pixel by its alpha. Fore colour black and back colour white.
void drawgworld(GWorldPtr world, const Rect& source, const Rect& destination, SInt16 ink, RgnHandle mask);

// What the window showed under the destination, and the world each frame is put together in
// before it goes to the window.
struct filmcomposite {
  TempBuffer background{}, scratch{};
  Rect destination{};
};
// Takes the pixels of the port under the destination; false (nothing kept) when the buffers cannot
// be made.
bool begincomposite(filmcomposite* c, GrafPtr port, const Rect& destination, SInt16 depth);
// The frame over the kept background with the ink (the mask ink clears the frame's shape and ors
// the frame into it), then into the port through the mask region.
void drawcomposite(filmcomposite* c, GrafPtr port, GWorldPtr world, const Rect& source, SInt16 ink, RgnHandle mask);
void endcomposite(filmcomposite* c);
