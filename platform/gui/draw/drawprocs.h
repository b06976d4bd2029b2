// The drawing calls of shapes, lines and regions, and the bottleneck procedures they go through.
//
// Every shape call (FrameRect, PaintOval, FillRgn, LineTo...) hands its verb and geometry to the
// current port's procedure for that kind of shape: the port's grafProcs when set, else the
// standard procedure (StdRect, StdOval...). A procedure of our own may filter, record or pass
// the call on to the standard one. The standard procedures apply the verbs:
//   frame   the outline with the pen (size, pattern, mode), inside the shape
//   paint   the shape with the pen pattern and mode
//   erase   the shape with the background pattern in patCopy
//   invert  every pixel of the shape inverted
//   fill    the shape with the port's fill pattern in patCopy (the Fill calls set it first)
// Frame, paint and lines draw only while the pen is visible; while a region is being recorded
// (OpenRgn), framed shapes and lines also add their outline to it.
#pragma once

#include "platform/core/draw/qdtypes.h"

using QDRectProcPtr = void (*)(GrafVerb verb, const Rect* r);
using QDRRectProcPtr = void (*)(GrafVerb verb, const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight);
using QDOvalProcPtr = void (*)(GrafVerb verb, const Rect* r);
using QDArcProcPtr = void (*)(GrafVerb verb, const Rect* r, SInt16 startAngle, SInt16 arcAngle);
using QDPolyProcPtr = void (*)(GrafVerb verb, PolyHandle poly);
using QDRgnProcPtr = void (*)(GrafVerb verb, RgnHandle rgn);
using QDLineProcPtr = void (*)(Point newPt);
using QDTextProcPtr = void (*)(SInt16 byteCount, const void* textBuf, Point numer, Point denom);
using QDBitsProcPtr = void (*)(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
                               RgnHandle maskRgn);
// Picture comments: kind, byte count and a handle of the data (null for none).
using QDCommentProcPtr = void (*)(SInt16 kind, SInt16 dataSize, Handle dataHandle);

struct CQDProcs {
  QDTextProcPtr textProc;
  QDLineProcPtr lineProc;
  QDRectProcPtr rectProc;
  QDRRectProcPtr rRectProc;
  QDOvalProcPtr ovalProc;
  QDArcProcPtr arcProc;
  QDPolyProcPtr polyProc;
  QDRgnProcPtr rgnProc;
  QDBitsProcPtr bitsProc;
  QDCommentProcPtr commentProc;
};

// Fills procs with the standard procedures.
void SetStdCProcs(CQDProcs* procs);

void StdRect(GrafVerb verb, const Rect* r);
void StdRRect(GrafVerb verb, const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight);
void StdOval(GrafVerb verb, const Rect* r);
void StdArc(GrafVerb verb, const Rect* r, SInt16 startAngle, SInt16 arcAngle);
void StdPoly(GrafVerb verb, PolyHandle poly);
void StdRgn(GrafVerb verb, RgnHandle rgn);
void StdLine(Point newPt);  // draws from the pen location; the caller moves the pen
// Comments draw nothing; a picture being recorded in the port keeps them.
void StdComment(SInt16 kind, SInt16 dataSize, Handle dataHandle);

void LineTo(SInt16 h, SInt16 v);
void Line(SInt16 dh, SInt16 dv);

void FrameRect(const Rect* r);
void PaintRect(const Rect* r);
void EraseRect(const Rect* r);
void InvertRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pat);

void FrameOval(const Rect* r);
void PaintOval(const Rect* r);
void EraseOval(const Rect* r);
void InvertOval(const Rect* r);
void FillOval(const Rect* r, const Pattern* pat);

void FrameRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight);
void PaintRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight);
void EraseRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight);
void InvertRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight);
void FillRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight, const Pattern* pat);

// Arcs frame the curve only; the other verbs cover the wedge.
void FrameArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle);
void PaintArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle);
void EraseArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle);
void InvertArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle);
void FillArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle, const Pattern* pat);

// Polygons frame their edges with the pen (hanging below and right, so a framed polygon
// reaches one pen size past its painted area on the right and bottom).
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern* pat);

void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);
