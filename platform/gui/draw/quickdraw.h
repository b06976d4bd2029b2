// The drawing layer in one include: ports, worlds, regions, shapes, copying, masks, fonts and text.
//
// Modules, each with its own header:
//   qdtypes      records and constants (bitmaps, pixel maps, tables, regions, patterns, modes)
//   colortable   standard tables, nearest colour, seeds, packed 'clut' data
//   pixmap       pixel layout and one-pixel access, colours <-> pixel values
//   region       region handles, set operations, hit tests, rectangles
//   port         ports, the current port, origin, clip, pen, colours, text state
//   gworld       offscreen worlds: creation, UpdateGWorld, locking, the current world
//   pattern      8x8 patterns and the standard grays
//   transfer     the transfer modes' arithmetic (used by the rasteriser and copying)
//   shapes       which pixels each shape covers (QuickDraw's pixel rules)
//   drawprocs    the shape calls and their bottleneck procedures
//   record       OpenRgn/CloseRgn and OpenPoly/ClosePoly
//   copybits     CopyBits, CopyMask, CopyDeepMask, ScrollRect
//   masks        CalcMask, CalcCMask, SeedCFill
//   mapping      MapPt, MapRect, MapPoly
//   picture      pictures: playing, bounds, depth, recording (pictformat: the format itself)
//   matrix       3 x 3 mapping matrices; transformedbits: bitmaps drawn through them, with alpha
//   fontregistry family numbers and names over installed fonts
//   text         font metrics, widths and drawing of Mac Roman text
//   image        ports as PNG files (qimageconvert: as QImages, inside platform/ only)
#pragma once

#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/image.h"
#include "platform/gui/draw/mapping.h"
#include "platform/gui/draw/masks.h"
#include "platform/gui/draw/matrix.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/picture.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/draw/transformedbits.h"
