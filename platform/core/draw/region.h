// Regions: creation, the set operations, offsets and insets, hit tests, and bitmaps to regions.
//
// Region handles come from NewRgn and are disposed with DisposeRgn; every operation writes its
// result into an existing region (which may be one of its operands). When memory is short a
// result region is left unchanged and QDError reports memFullErr.
#pragma once

#include "platform/core/draw/qdtypes.h"

RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void CopyRgn(RgnHandle src, RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void RectRgn(RgnHandle rgn, const Rect* r);

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
// Positive dh, dv shrink the region by that many pixels on each side, negative ones grow it.
void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);

Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect* r, RgnHandle rgn);  // true when the rectangle meets the region
Boolean EqualRgn(RgnHandle a, RgnHandle b);
Boolean EmptyRgn(RgnHandle rgn);
Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds);
Boolean IsRegionRectangular(RgnHandle rgn);

// The set pixels of a 1-bit bitmap as a region; paramErr for a pixel map deeper than 1 bit.
OSErr BitMapToRegion(RgnHandle rgn, const BitMap* bits);

// Result of the last region, drawing or world operation: noErr or memFullErr.
OSErr QDError();
void SetQDError(OSErr err);

// Rectangle helpers used throughout the drawing layer.
void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv);
void InsetRect(Rect* r, SInt16 dh, SInt16 dv);
Boolean SectRect(const Rect* a, const Rect* b, Rect* dst);
void UnionRect(const Rect* a, const Rect* b, Rect* dst);
Boolean PtInRect(Point pt, const Rect* r);
Boolean EmptyRect(const Rect* r);
Boolean EqualRect(const Rect* a, const Rect* b);
void Pt2Rect(Point a, Point b, Rect* dst);
