// Toolkit images seen by the drawing layer: a pixel map over an image's own 32-bit pixels, and an
// image with alpha plotted into the current port. For the platform layer's own code only (it
// takes a QImage); the image must outlive the map.
#pragma once

#include <QImage>

#include "platform/core/draw/pixmap.h"

// Components: 4 when the image's alpha counts, 3 when its pixels are the port's 0x00RRGGBB words.
PixMap pixmapover(QImage& image, SInt16 components);
// Draws an ARGB32 image with straight alpha with its top-left at (h, v) of the current port.
OSErr plotimage(QImage& image, SInt16 h, SInt16 v);
