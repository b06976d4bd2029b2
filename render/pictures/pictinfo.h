// The picture info of picture objects: the stored record, its defaults, its accessors and the
// change records that the picture properties apply.
//
// The record is the data of alt entry 1 of a spot (graphics of styles 100-102, 104, 106 and 107
// and imageWell buttons), 102 bytes, big-endian, no padding:
//   0   i32   storageMode          0: alt 2 holds picture data, 1: a path (readers take the low
//                                  16 bits)
//   4   Rect  imageRect            the whole picture, top-left at 0,0
//   12  Rect  sourceRect           the part shown; only set to a rectangle inside imageRect
//   20  Rect  destRect             the natural destination (imageRect's size at the spot's top-left)
//   28  u32   flags                0x2 opColor given, 0x4 zoom not 1, 0x8 magnify given, 0x10 offset
//                                  given, 0x4000 click-through, 0x10000 dontCacheBits, 0x20000 frame
//                                  follows the spot, 0x40000 source follows the spot, 0x80000
//                                  transparency in use
//   32  u32   changeMask           0 when stored; in a change record, the fields to apply
//   36  i32   aspect               0 clip, 1 fit, 2 fill, 3 reset, 4 center, 5 repeat (low 16 bits)
//   40  i16   rotation             degrees, remainder of a division by 360 (sign kept)
//   42  Color opColor              u16 red, green, blue
//   48  f32   zoom                 IEEE single
//   52  i16   clickThroughLevel    0-255
//   54  f32   magnify              IEEE single, never below 1.0
//   58  i16   transparency         100 - opacity, 0-100 (a change record carries the opacity here)
//   60  Point offset               i16 v, i16 h
//   64  3 i16 reserved             zero, kept as loaded
//   70  Rect  frameRect            the spot rectangle at the last resize
//   78  Rect  requestedSourceRect  the source last asked for, moved with the spot
//   86  4 Point quad               corners of a destination quadrilateral; all zero: none
// Alt 2 holds the picture or the path text, alt 3 the filter list (filterlist.h), alt 4 the last
// drawing matrix (36 bytes, matrix.h).
//
// A spot whose alt list has no record reads the values of a reset record and takes no writes
// (one shared scratch record would let one spot's settings show through another).
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/draw/matrix.h"

#include <array>

struct spot;

enum : SInt32 { altpictinfo = 1, altpicture = 2, altfilters = 3, altmatrix = 4 };

enum : UInt32 {
  pictflagopcolor = 0x2,
  pictflagzoom = 0x4,
  pictflagmagnify = 0x8,
  pictflagoffset = 0x10,
  pictflagclickthrough = 0x4000,
  pictflagdontcache = 0x10000,
  pictflagframefollows = 0x20000,
  pictflagsourcefollows = 0x40000,
  pictflagtransparency = 0x80000,
};

enum : UInt32 {
  pictchangereset = 0x1,
  pictchangeopcolor = 0x2,
  pictchangemagnify = 0x8,
  pictchangesource = 0x40,
  pictchangeaspect = 0x200,
  pictchangerotation = 0x800,
  pictchangequad = 0x1000,
  pictchangeclickthrough = 0x2000,
  pictchangeclicklevel = 0x8000,
  pictchangedontcache = 0x10000,
  pictchangeopacity = 0x80000,
};

enum : SInt16 { aspectclip = 0, aspectfit = 1, aspectfill = 2, aspectreset = 3, aspectcenter = 4, aspectrepeat = 5 };

struct PictInfo {
  SInt32 storageMode;
  Rect imageRect;
  Rect sourceRect;
  Rect destRect;
  UInt32 flags;
  UInt32 changeMask;
  SInt32 aspect;
  SInt16 rotation;
  RGBColor opColor;
  float zoom;
  SInt16 clickThroughLevel;
  float magnify;
  SInt16 transparency;
  Point offset;
  std::array<SInt16, 3> reserved;
  Rect frameRect;
  Rect requestedSourceRect;
  std::array<Point, 4> quad;
};

constexpr Size kPictInfoSize = 102;
void packpictinfo(const PictInfo& info, UInt8 out[kPictInfoSize]);
void unpackpictinfo(const UInt8 in[kPictInfoSize], PictInfo* info);

// The record of an alt list: false without one (no list, no entry, or a block too short).
bool readpictinfo(Handle alts, PictInfo* info);
// Stores the record into the alt list's entry; false when there is none.
bool writepictinfo(Handle alts, const PictInfo& info);

// Record life.
short New_PictInfoHandle(spot* s);
void SetPictInfo_NotValid(PictInfo* info);
void DeletePictInfo(spot* s);
void SetPath();

// Getters (the alt-list handle of the spot).
SInt16 getStorageMode(Handle alts);
Handle GetPictDataHandle(Handle alts);
Handle GetPictPathHandle(Handle alts);
void GetImageRect(Handle alts, Rect* r);
void GetSourceRect(Handle alts, Rect* r);
void GetDestRect(Handle alts, Rect* r);
SInt16 GetAspectMode(Handle alts);
void GetOpColor(Handle alts, RGBColor* c);
float GetZoom(Handle alts);
float GetMag(Handle alts);
SInt16 GetOpacity(Handle alts);
SInt16 GetClickThrough(Handle alts);
SInt16 GetClickThroughThreshold(Handle alts);
SInt16 GetDontCacheMode(Handle alts);
void GetOffset(Handle alts, Point* p);
void GetQuad(Handle alts, Point quad[4]);
Handle GetPictFilterHandle(Handle alts);
short GetPictMatrix(Handle alts, MatrixRecord* m);

// Setters; nothing happens without a record.
void SetStorageMode(Handle alts, SInt32 mode);
void SetAspectMode(Handle alts, SInt32 mode);
void SetOpColor(Handle alts, const RGBColor* c);
void SetZoom(Handle alts, float f);
void SetMag(Handle alts, float f);
void SetOpacity(Handle alts, SInt32 opacity);
void SetClickThrough(Handle alts, short on);
void SetClickThroughThreshold(Handle alts, SInt32 n);
void SetOffset(Handle alts, SInt16 h, SInt16 v);
void SetSource1Rect(Handle alts, const Rect* r);
void SetSourceRect(Handle alts, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void SetDest1Rect(Handle alts, const Rect* r);
void SetDestRect(Handle alts, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void SetPictFilterHandle(Handle alts, Handle filters);
void SetDontCacheMode(spot* s, short on);
// Keeps a copy of the matrix as alt 4 (a new handle each time).
void SetPictMatrix(Handle alts, const MatrixRecord& m);

// Applies a change record in step order; 1 when any change bit was present.
short SetAltToPicInfo(spot* s, const PictInfo* change);

// True when r lies inside the image rectangle (their intersection is r).
bool rectinside(const Rect& r, const Rect& image);
