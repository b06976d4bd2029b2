// Records and constants of the drawing layer: bitmaps, pixel maps, colour tables, regions,
// polygons, patterns, pen state, transfer modes and port flags.
//
// Coordinates are local to a port: the pixel at local point (h, v) of a bitmap lies in row
// v - bounds.top and column h - bounds.left of its buffer, and it is the pixel below and to the
// right of that grid point. Pixel buffers: 1-bit rows hold the leftmost pixel in the most
// significant bit of the first byte; 8-bit rows hold one colour-table index per byte; 16-bit
// pixels are native-endian words x1r5g5b5; 32-bit pixels are native-endian words x8r8g8b8.
// Records live in handles and plain blocks of the memory layer, never as C++ objects with
// owners of their own, so they can be handed around the way the engine expects.
#pragma once

#include "platform/core/mactypes.h"

// ---- bitmaps and pixel maps ----

// The row-bytes word of a pixel map carries flag bits above the count; readers mask them off.
constexpr SInt16 kRowBytesMask = 0x3FFF;
constexpr UInt16 kPixMapFlag = 0x8000;

struct BitMap {
  Ptr baseAddr;
  SInt16 rowBytes;  // 1-bit bitmaps: the count alone; pixel maps: kPixMapFlag | count
  Rect bounds;
};

struct ColorSpec {
  SInt16 value;
  RGBColor rgb;
};

// Colour table in a handle: 8-byte header, then ctSize + 1 entries of 8 bytes.
struct ColorTable {
  SInt32 ctSeed;
  SInt16 ctFlags;
  SInt16 ctSize;  // number of entries minus one
  ColorSpec ctTable[1];
};
using CTabPtr = ColorTable*;
using CTabHandle = ColorTable**;

// A pixel map is a bitmap with a depth and a colour table; CopyBits tells the two apart by
// kPixMapFlag in rowBytes, so a PixMap* may be passed wherever a const BitMap* is taken.
struct PixMap : BitMap {
  SInt16 pixelType;  // 0 indexed, 16 direct
  SInt16 pixelSize;  // 1, 8, 16 or 32
  SInt16 cmpCount;
  SInt16 cmpSize;
  CTabHandle pmTable;  // indexed depths; null at direct depths
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;

// ---- regions and polygons ----

// Region in a handle: this header, then for non-rectangular regions a list of bands, each of
// SInt16 words {top, bottom, n, x0, x1, ... (n words, pairs of [x0, x1) spans)}. rgnSize is 10 for
// empty and rectangular regions and otherwise the handle size (at most 0xFFFF; the handle size
// is authoritative).
struct MacRegion {
  UInt16 rgnSize;
  Rect rgnBBox;
};
using RgnPtr = MacRegion*;
using RgnHandle = MacRegion**;
constexpr UInt16 kRectRegionSize = 10;

// Polygon in a handle: polySize is the byte size (10 + 4 per point), then the points.
// A rectangle of 32-bit sides.
struct LongRect {
  SInt32 top;
  SInt32 left;
  SInt32 bottom;
  SInt32 right;
};

struct MacPolygon {
  UInt16 polySize;
  Rect polyBBox;
  Point polyPoints[1];
};
using PolyPtr = MacPolygon*;
using PolyHandle = MacPolygon**;
constexpr UInt16 kPolygonHeaderSize = 10;

// ---- patterns and pens ----

struct Pattern {
  UInt8 pat[8];  // rows top to bottom, most significant bit leftmost
};

struct PenState {
  Point pnLoc;
  Point pnSize;
  SInt16 pnMode;
  Pattern pnPat;
};

// ---- transfer modes ----

enum : SInt16 {
  srcCopy = 0,
  srcOr = 1,
  srcXor = 2,
  srcBic = 3,
  notSrcCopy = 4,
  notSrcOr = 5,
  notSrcXor = 6,
  notSrcBic = 7,
  patCopy = 8,
  patOr = 9,
  patXor = 10,
  patBic = 11,
  notPatCopy = 12,
  notPatOr = 13,
  notPatXor = 14,
  notPatBic = 15,
  blend = 32,
  addPin = 33,
  addOver = 34,
  subPin = 35,
  transparent = 36,
  addMax = 37,
  subOver = 38,
  adMin = 39,
  grayishTextOr = 49,
  hilite = 50,
  ditherCopy = 64,
};

// ---- text faces ----

using Style = UInt8;
enum : Style {
  normal = 0,
  bold = 1,
  italic = 2,
  underline = 4,
  outline = 8,
  shadow = 16,
  condense = 32,
  extend = 64,
};

struct FontInfo {
  SInt16 ascent;
  SInt16 descent;
  SInt16 widMax;
  SInt16 leading;
};

// ---- drawing verbs of the bottleneck procedures ----

using GrafVerb = SInt16;
enum : GrafVerb {
  kQDGrafVerbFrame = 0,
  kQDGrafVerbPaint = 1,
  kQDGrafVerbErase = 2,
  kQDGrafVerbInvert = 3,
  kQDGrafVerbFill = 4,
};
