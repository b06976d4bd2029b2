// Graphics ports and the current port: bounds, origin, clip and visible regions, pen, patterns,
// colours and text state.
//
// A port draws into its pixel map (portPixMap). Local coordinates follow the port's origin:
// SetOrigin moves portRect, the pixel map's bounds and the visible region together, so the
// same pixels get new coordinates. Drawing is limited to the pixel map's bounds, the visible
// region and the clip region. grafProcs, when set, replaces the standard drawing procedures
// (the bottlenecks of drawprocs.h), which is where a picture recorder or a filtering procedure
// sits between the calls and the rasteriser.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct CQDProcs;

struct GrafPort {
  PixMapHandle portPixMap;
  Rect portRect;
  RgnHandle visRgn;
  RgnHandle clipRgn;
  Pattern bkPat;
  Pattern pnPat;
  Pattern fillPat;
  Point pnLoc;
  Point pnSize;
  SInt16 pnMode;
  SInt16 pnVis;  // the pen draws while this is 0 or more
  SInt16 txFont;
  Style txFace;
  SInt16 txMode;
  SInt16 txSize;  // 0: the font's default size (12)
  RGBColor rgbFgColor;
  RGBColor rgbBkColor;
  RGBColor rgbOpColor;      // weight of blend, limit of addPin and subPin
  RGBColor rgbHiliteColor;  // colour of the hilite mode
  const CQDProcs* grafProcs;
  Boolean ownsPixels;  // the pixel buffer was made with the port and goes with it
};
using GrafPtr = GrafPort*;
using CGrafPtr = GrafPort*;

// Makes a port over a pixel map handle (which the port then owns, with its table; the pixel
// buffer too when ownsPixels). Null when memory is short.
GrafPtr NewPortOverPixMap(PixMapHandle pixMap, bool ownsPixels);
void DisposePort(GrafPtr port);
Boolean IsValidPort(GrafPtr port);

void SetPort(GrafPtr port);
void GetPort(GrafPtr* port);
// The current port, null when none (every drawing call then does nothing).
GrafPtr CurrentPort();

void SetOrigin(SInt16 h, SInt16 v);
void ClipRect(const Rect* r);
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle rgn);

Rect* GetPortBounds(GrafPtr port, Rect* bounds);
PixMapHandle GetPortPixMap(GrafPtr port);
const BitMap* GetPortBitMapForCopyBits(GrafPtr port);
RgnHandle GetPortVisibleRegion(GrafPtr port, RgnHandle rgn);
void SetPortVisibleRegion(GrafPtr port, RgnHandle rgn);
RgnHandle GetPortClipRegion(GrafPtr port, RgnHandle rgn);
void SetPortClipRegion(GrafPtr port, RgnHandle rgn);
void SetPortGrafProcs(GrafPtr port, const CQDProcs* procs);

// Pen.
void PenSize(SInt16 width, SInt16 height);
void PenMode(SInt16 mode);
void PenPat(const Pattern* pat);
void PenNormal();  // 1 by 1, patCopy, black pattern
void HidePen();
void ShowPen();
void GetPenState(PenState* state);
void SetPenState(const PenState* state);
void MoveTo(SInt16 h, SInt16 v);
void Move(SInt16 dh, SInt16 dv);
void GetPen(Point* pt);
void BackPat(const Pattern* pat);

// Colours.
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
void OpColor(const RGBColor* color);
void HiliteColor(const RGBColor* color);
RGBColor* GetPortHiliteColor(GrafPtr port, RGBColor* color);
// The eight classic colours by their old numbers.
enum : SInt32 {
  whiteColor = 30,
  blackColor = 33,
  yellowColor = 69,
  magentaColor = 137,
  redColor = 205,
  cyanColor = 273,
  greenColor = 341,
  blueColor = 409,
};
// The colour of a classic colour number (black for other numbers).
RGBColor ClassicColorRGB(SInt32 color);
void ForeColor(SInt32 color);
void BackColor(SInt32 color);

// Text state (measured and drawn by text.h).
void TextFont(SInt16 font);
void TextSize(SInt16 size);
void TextFace(Style face);
void TextMode(SInt16 mode);
