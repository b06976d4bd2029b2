// The drawing calls of shapes, lines and regions, and the bottleneck procedures they go through.
#include "platform/gui/draw/drawprocs.h"

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/paint.h"
#include "platform/gui/draw/pattern.h"
#include "platform/core/draw/pictformat.h"
#include "platform/gui/draw/pictrecording.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/draw/recordstate.h"
#include "platform/gui/draw/shapes.h"
#include "platform/gui/draw/text.h"

namespace {

// Turns each shape or line call into pixels by way of the current port. A public call passes a
// verb and its geometry to the helper for that kind of shape, which picks the port's own procedure
// or the standard one. The standard procedure computes the covered area, reports framed outlines
// and lines to the region recorder where that applies, offers the call to the picture recorder
// and, if that does not take it, paints through PaintArea. The port carries the state shared
// between these steps: pen, patterns and pen location. So a fill pattern must be stored before the
// dispatch, and the pen may move only after the line procedure has run.
const CQDProcs* procsOf(GrafPtr port) { return port ? port->grafProcs : nullptr; }

// Zero still counts as visible; only a negative pnVis hides the pen. The port is dereferenced
// unchecked, so callers must have ruled out null.
bool penVisible(GrafPtr port) { return port->pnVis >= 0; }
// Frames and lines also need a pen of some width and height.
bool penDraws(GrafPtr port) { return penVisible(port) && port->pnSize.h > 0 && port->pnSize.v > 0; }

// Applies a verb to a shape given as its area and, for frames, its outline area.
void applyVerb(GrafPtr port, GrafVerb verb, const RegionData& area, const RegionData& frame) {
  // Only the frame verb reads frame, and the others read only area, so callers may pass an empty
  // region for the one their verb does not use.
  switch (verb) {
    case kQDGrafVerbFrame:
      if (penDraws(port)) PaintArea(port, frame, port->pnPat, port->pnMode);
      break;
    case kQDGrafVerbPaint:
      // Painting ignores the pen size: with a pnSize of 0 by 0, FrameRect draws nothing while
      // PaintRect still covers the whole rectangle.
      if (penVisible(port)) PaintArea(port, area, port->pnPat, port->pnMode);
      break;
    // Erase, invert and fill do not test the pen, so a hidden pen does not stop them, and their
    // modes are fixed rather than taken from pnMode.
    case kQDGrafVerbErase: PaintArea(port, area, port->bkPat, patCopy); break;
    case kQDGrafVerbInvert: {
      Pattern black;
      PaintArea(port, area, *GetQDGlobalsBlack(&black), patXor);
      break;
    }
    case kQDGrafVerbFill: PaintArea(port, area, port->fillPat, patCopy); break;
    default: break;
  }
}

std::vector<Point> polygonPoints(PolyHandle poly) {
  // The points are copied out of the handle, so later steps do not depend on its block staying
  // where it is. An empty polygon returns before the handle's points are touched.
  const int count = PolygonPointCount(poly);
  if (count == 0) return {};
  return std::vector<Point>((**poly).polyPoints, (**poly).polyPoints + count);
}

// The pattern stays in the port after the call. A null pattern leaves the earlier one in place,
// and the fill that follows uses that.
void setFill(GrafPtr port, const Pattern* pat) {
  if (port && pat) port->fillPat = *pat;
}

// Each call goes to the port's procedure when it has one, else to the standard procedure.
void rectCall(GrafVerb verb, const Rect* r) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  // A port without grafProcs, or with a null entry for this shape, falls back to the standard
  // procedure. The port itself is not passed on; the standard procedure asks CurrentPort() again.
  const CQDProcs* procs = procsOf(port);
  (procs && procs->rectProc ? procs->rectProc : StdRect)(verb, r);
}
void ovalCall(GrafVerb verb, const Rect* r) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  const CQDProcs* procs = procsOf(port);
  (procs && procs->ovalProc ? procs->ovalProc : StdOval)(verb, r);
}
void rRectCall(GrafVerb verb, const Rect* r, SInt16 ow, SInt16 oh) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  const CQDProcs* procs = procsOf(port);
  (procs && procs->rRectProc ? procs->rRectProc : StdRRect)(verb, r, ow, oh);
}
void arcCall(GrafVerb verb, const Rect* r, SInt16 start, SInt16 arc) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  const CQDProcs* procs = procsOf(port);
  (procs && procs->arcProc ? procs->arcProc : StdArc)(verb, r, start, arc);
}
void polyCall(GrafVerb verb, PolyHandle poly) {
  GrafPtr port = CurrentPort();
  // The handle is checked here, so a procedure installed in the port is not called with a null
  // polygon.
  if (!port || !poly) return;
  const CQDProcs* procs = procsOf(port);
  (procs && procs->polyProc ? procs->polyProc : StdPoly)(verb, poly);
}
void rgnCall(GrafVerb verb, RgnHandle rgn) {
  GrafPtr port = CurrentPort();
  if (!port || !rgn) return;
  const CQDProcs* procs = procsOf(port);
  (procs && procs->rgnProc ? procs->rgnProc : StdRgn)(verb, rgn);
}

}  // namespace

// The initialisers must follow the field order of CQDProcs. StdRect and StdOval have the same
// signature, so swapping them would still compile.
void SetStdCProcs(CQDProcs* procs) {
  if (!procs) return;
  *procs = CQDProcs{StdText, StdLine, StdRect, StdRRect, StdOval, StdArc, StdPoly, StdRgn, StdBits, StdComment};
}

void StdRect(GrafVerb verb, const Rect* r) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  const RegionData area = RectArea(*r);
  // This comes before the picture recorder because a true result there ends the call; a frame kept
  // by a picture still reaches the region recorder.
  if (verb == kQDGrafVerbFrame) RecordFramedArea(port, area);
  // Rectangles and ovals share this recorder, and the opcode passed with the verb tells them
  // apart.
  if (RecordRectCall(port, pictformat::opFrameRect, verb, *r)) return;
  applyVerb(port, verb, area, verb == kQDGrafVerbFrame ? FrameRectArea(*r, port->pnSize) : RegionData{});
}

void StdOval(GrafVerb verb, const Rect* r) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  const RegionData area = OvalArea(*r);
  if (verb == kQDGrafVerbFrame) RecordFramedArea(port, area);
  if (RecordRectCall(port, pictformat::opFrameOval, verb, *r)) return;
  applyVerb(port, verb, area, verb == kQDGrafVerbFrame ? FrameOvalArea(*r, port->pnSize) : RegionData{});
}

void StdRRect(GrafVerb verb, const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  const RegionData area = RoundRectArea(*r, ovalWidth, ovalHeight);
  if (verb == kQDGrafVerbFrame) RecordFramedArea(port, area);
  if (RecordRRectCall(port, verb, *r, ovalWidth, ovalHeight)) return;
  applyVerb(port, verb, area,
            verb == kQDGrafVerbFrame ? FrameRoundRectArea(*r, ovalWidth, ovalHeight, port->pnSize) : RegionData{});
}

void StdArc(GrafVerb verb, const Rect* r, SInt16 startAngle, SInt16 arcAngle) {
  GrafPtr port = CurrentPort();
  if (!port || !r) return;
  // Unlike the closed shapes, an arc has no RecordFramedArea step, so framing one reports nothing
  // to the region recorder.
  if (RecordArcCall(port, verb, *r, startAngle, arcAngle)) return;
  if (verb == kQDGrafVerbFrame) {
    applyVerb(port, verb, {}, FrameArcArea(*r, startAngle, arcAngle, port->pnSize));
    return;
  }
  applyVerb(port, verb, WedgeArea(*r, startAngle, arcAngle), {});
}

void StdPoly(GrafVerb verb, PolyHandle poly) {
  GrafPtr port = CurrentPort();
  if (!port || !poly) return;
  const std::vector<Point> points = polygonPoints(poly);
  if (verb == kQDGrafVerbFrame) {
    // Writing the test as i + 1 < size keeps an empty polygon from wrapping the unsigned size.
    // Four points give the edges 0-1, 1-2 and 2-3; no edge from the last point back to the first
    // is added here.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) RecordEdge(port, points[i], points[i + 1]);
  }
  if (RecordPolyCall(port, verb, poly)) return;
  if (verb == kQDGrafVerbFrame) {
    applyVerb(port, verb, {}, FramePolygonArea(points.data(), int(points.size()), port->pnSize));
    return;
  }
  applyVerb(port, verb, PolygonArea(points.data(), int(points.size())), {});
}

void StdRgn(GrafVerb verb, RgnHandle rgn) {
  GrafPtr port = CurrentPort();
  if (!port || !rgn) return;
  // The region is read once for both the outline report and the painting, while the picture
  // recorder gets the handle itself.
  const RegionData area = ReadRegionData(rgn);
  if (verb == kQDGrafVerbFrame) RecordFramedArea(port, area);
  if (RecordRgnCall(port, verb, rgn)) return;
  applyVerb(port, verb, area, verb == kQDGrafVerbFrame ? FrameRegionArea(area, port->pnSize) : RegionData{});
}

void StdLine(Point newPt) {
  GrafPtr port = CurrentPort();
  if (!port) return;
  // The edge is reported before any pen test, so a line drawn with a hidden or zero-sized pen
  // still counts towards a recorded region.
  RecordEdge(port, port->pnLoc, newPt);
  if (RecordLineCall(port, port->pnLoc, newPt)) return;
  if (penDraws(port)) PaintArea(port, LineArea(port->pnLoc, newPt, port->pnSize), port->pnPat, port->pnMode);
}

void LineTo(SInt16 h, SInt16 v) {
  GrafPtr port = CurrentPort();
  if (!port) return;
  // Point holds v before h, the reverse of the parameter order.
  const Point to{v, h};
  // Done here rather than in StdLine, so the polygon recorder hears of the line even when the
  // port's own lineProc never passes it on.
  RecordPolyLine(port, port->pnLoc, to);
  const CQDProcs* procs = procsOf(port);
  (procs && procs->lineProc ? procs->lineProc : StdLine)(to);
  // The pen moves last because StdLine and both recorders take pnLoc as the start of the line. It
  // moves even if nothing was drawn.
  port->pnLoc = to;
}

void Line(SInt16 dh, SInt16 dv) {
  GrafPtr port = CurrentPort();
  // The offsets are added as int and cut back to 16 bits: from h 10, a dh of 5 gives 15, while a
  // sum past 32767 wraps to a negative coordinate.
  if (port) LineTo(SInt16(port->pnLoc.h + dh), SInt16(port->pnLoc.v + dv));
}

void FrameRect(const Rect* r) { rectCall(kQDGrafVerbFrame, r); }
void PaintRect(const Rect* r) { rectCall(kQDGrafVerbPaint, r); }
void EraseRect(const Rect* r) { rectCall(kQDGrafVerbErase, r); }
void InvertRect(const Rect* r) { rectCall(kQDGrafVerbInvert, r); }
void FillRect(const Rect* r, const Pattern* pat) {
  // A procedure receives only the verb and the geometry, so the pattern has to travel through the
  // port's fillPat.
  setFill(CurrentPort(), pat);
  rectCall(kQDGrafVerbFill, r);
}

void FrameOval(const Rect* r) { ovalCall(kQDGrafVerbFrame, r); }
void PaintOval(const Rect* r) { ovalCall(kQDGrafVerbPaint, r); }
void EraseOval(const Rect* r) { ovalCall(kQDGrafVerbErase, r); }
void InvertOval(const Rect* r) { ovalCall(kQDGrafVerbInvert, r); }
void FillOval(const Rect* r, const Pattern* pat) {
  setFill(CurrentPort(), pat);
  ovalCall(kQDGrafVerbFill, r);
}

void FrameRoundRect(const Rect* r, SInt16 ow, SInt16 oh) { rRectCall(kQDGrafVerbFrame, r, ow, oh); }
void PaintRoundRect(const Rect* r, SInt16 ow, SInt16 oh) { rRectCall(kQDGrafVerbPaint, r, ow, oh); }
void EraseRoundRect(const Rect* r, SInt16 ow, SInt16 oh) { rRectCall(kQDGrafVerbErase, r, ow, oh); }
void InvertRoundRect(const Rect* r, SInt16 ow, SInt16 oh) { rRectCall(kQDGrafVerbInvert, r, ow, oh); }
void FillRoundRect(const Rect* r, SInt16 ow, SInt16 oh, const Pattern* pat) {
  // The corner sizes go along as arguments, but the pattern again goes through the port.
  setFill(CurrentPort(), pat);
  rRectCall(kQDGrafVerbFill, r, ow, oh);
}

// In StdArc, s arrives as startAngle and a as arcAngle.
void FrameArc(const Rect* r, SInt16 s, SInt16 a) { arcCall(kQDGrafVerbFrame, r, s, a); }
void PaintArc(const Rect* r, SInt16 s, SInt16 a) { arcCall(kQDGrafVerbPaint, r, s, a); }
void EraseArc(const Rect* r, SInt16 s, SInt16 a) { arcCall(kQDGrafVerbErase, r, s, a); }
void InvertArc(const Rect* r, SInt16 s, SInt16 a) { arcCall(kQDGrafVerbInvert, r, s, a); }
void FillArc(const Rect* r, SInt16 s, SInt16 a, const Pattern* pat) {
  setFill(CurrentPort(), pat);
  arcCall(kQDGrafVerbFill, r, s, a);
}

void FramePoly(PolyHandle poly) { polyCall(kQDGrafVerbFrame, poly); }
void PaintPoly(PolyHandle poly) { polyCall(kQDGrafVerbPaint, poly); }
void ErasePoly(PolyHandle poly) { polyCall(kQDGrafVerbErase, poly); }
void InvertPoly(PolyHandle poly) { polyCall(kQDGrafVerbInvert, poly); }
void FillPoly(PolyHandle poly, const Pattern* pat) {
  // This runs before polyCall checks the handle, so a null polygon draws nothing yet still changes
  // the port's fill pattern.
  setFill(CurrentPort(), pat);
  polyCall(kQDGrafVerbFill, poly);
}

void FrameRgn(RgnHandle rgn) { rgnCall(kQDGrafVerbFrame, rgn); }
void PaintRgn(RgnHandle rgn) { rgnCall(kQDGrafVerbPaint, rgn); }
void EraseRgn(RgnHandle rgn) { rgnCall(kQDGrafVerbErase, rgn); }
void InvertRgn(RgnHandle rgn) { rgnCall(kQDGrafVerbInvert, rgn); }
void FillRgn(RgnHandle rgn, const Pattern* pat) {
  setFill(CurrentPort(), pat);
  rgnCall(kQDGrafVerbFill, rgn);
}
