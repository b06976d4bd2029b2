// Drawing a bitmap through a mapping matrix, with alpha: rotated, scaled and quadrilateral copies.
//
// The matrix (matrix.h) maps the source's pixel grid, measured from the top-left of its bounds,
// onto local coordinates of the current port. Modes below 256 copy the pixels opaquely; the
// alpha modes weigh each source pixel by its alpha (the top byte of 32-bit pixels of a pixel map
// with cmpCount 4; other sources are opaque):
//   256 straight alpha, 257 colours premultiplied over white, 258 premultiplied over black.
// Drawing is smooth (bilinear) and limited to the port's bounds, visible and clip regions and,
// when given, the clip region (local coordinates).
#pragma once

#include "platform/gui/draw/matrix.h"
#include "platform/core/draw/qdtypes.h"

enum : SInt16 {
  graphicsModeStraightAlpha = 256,
  graphicsModePreWhiteAlpha = 257,
  graphicsModePreBlackAlpha = 258,
};

// noErr, paramErr for a missing source or a matrix that cannot be drawn.
OSErr DrawTransformedBits(const BitMap* src, const Rect* srcRect, const MatrixRecord* matrix, SInt16 mode,
                          RgnHandle clip);
