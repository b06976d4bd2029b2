// The ruler's geometry: its track, the indicators' rectangles, the bounds of a drag and the hit test.
#include "fields/rulerdata.h"

#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "store/fieldtext.h"
#include "textengine/txrecord.h"

namespace {

// Works out, in whole pixels, where the ruler's parts lie. The indicators' boxes, the drag limits
// and the tab track all derive from one track rectangle, which starts at the text record's left
// margin and is as wide as its text. Rectangles are relative to the control's top left corner
// until its bounds are added, which the port flag asks for where there is one. The hit test takes
// port coordinates and uses the same boxes, so a box that moves is also pressed at its new place.
constexpr SInt16 kTrackTop = 6;
constexpr SInt16 kTrackBottom = 24;

// The shift rounds down rather than toward zero, so -0.5 becomes -1.
SInt16 whole(Fixed f) { return SInt16(f >> 16); }

Rect controlbounds(ControlRef control) {
  Rect b{};
  GetControlBounds(control, &b);
  return b;
}

void toport(Rect* r, ControlRef control) {
  const Rect b = controlbounds(control);
  OffsetRect(r, b.left, b.top);
}

Rect portbounds(ControlRef control) {
  Rect p{};
  if (WindowRef w = GetControlOwner(control)) GetPortBounds(GetWindowPort(w), &p);
  return p;
}

}  // namespace

SInt32 GetRulerTextWidth(const RulerDataRec* r) {
  if (r->rec == nullptr) return 0;
  LongRect dest{};
  TXGetDestRect(&dest, r->rec);
  return dest.right - dest.left;
}

SInt16 GetRulerToPortHOffset(ControlRef control) { return SInt16(portbounds(control).left - controlbounds(control).left); }
SInt16 GetRulerToPortVOffset(ControlRef control) { return SInt16(portbounds(control).top - controlbounds(control).top); }

Rect* GetIndicatorTrackRect(Boolean port, Rect* out, const RulerDataRec* r, ControlRef control) {
  UInt32 margin = 0;
  GetTXRecSpotMargin(r->rec, &margin);
  // Only the low 16 bits of the margin are used as the left one. With 4 there and text 400 wide,
  // the track runs from 4 to 404.
  const auto left = SInt16(margin & 0xFFFF);
  *out = Rect{kTrackTop, left, kTrackBottom, SInt16(left + GetRulerTextWidth(r))};
  if (port) toport(out, control);
  return out;
}

Rect* GetRulerElementRect(Boolean port, SInt16 kind, Rect* out, ControlRef control) {
  const RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return nullptr;
  Rect t{};
  GetIndicatorTrackRect(false, &t, r, control);
  const SInt16 l = whole(r->leftindent), rt = whole(r->rightindent), f = whole(r->firstindent);
  SInt16 x = 0, top = 0, bottom = 0;
  switch (kind) {
    case rulerhanging: x = SInt16(t.left + l), top = SInt16(t.top + 8), bottom = SInt16(t.top + 18); break;
    case rulerright: x = SInt16(t.right - rt), top = SInt16(t.top + 8), bottom = SInt16(t.top + 18); break;
    // The first line's indent counts from the left indent, so both are added: 36 and -18 put the
    // box 18 right of the track's left edge.
    case rulerfirst: x = SInt16(t.left + l + f), top = t.top, bottom = SInt16(t.top + 8); break;
    case rulercombined: x = SInt16(t.left + l), top = SInt16(t.bottom - 1), bottom = SInt16(t.bottom + 6); break;
    // A kind without a box, such as rulertab, leaves the caller's rectangle as it was.
    default: return out;
  }
  *out = Rect{top, SInt16(x - 5), bottom, SInt16(x + 6)};
  if (port) toport(out, control);
  return out;
}

Rect* GetIndicatorDragCostraintRect(SInt16 kind, ControlRef control, Rect* out) {
  const RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return nullptr;
  GetIndicatorTrackRect(true, out, r, control);
  const SInt16 l = whole(r->leftindent), rt = whole(r->rightindent), f = whole(r->firstindent);
  const SInt16 w = r->mintextwidth;
  // Only a first line that starts right of the left indent takes room from the text; a negative
  // indent must not widen the limit.
  const SInt16 positivefirst = f > 0 ? f : SInt16(0);
  switch (kind) {
    case rulerhanging:
    // With the track's right at 404, a right indent of 20 and a minimum width of 72, the drag
    // stops at 312.
    case rulerfirst: out->right = SInt16(out->right - rt - w); break;
    case rulerright: out->left = SInt16(out->left + l + w + positivefirst); break;
    case rulercombined: out->right = SInt16(out->right - rt - w - positivefirst); break;
    case rulertab: InsetRect(out, r->tabinset, 0); break;
    default: break;
  }
  return out;
}

Rect* GetRulerMatrixRect(Rect* out, const RulerDataRec* r, ControlRef control) {
  GetIndicatorTrackRect(false, out, r, control);
  out->left = SInt16(out->left - whole(r->leftmargin));
  out->right = r->offscreenbounds.right;
  return out;
}

Rect* GetTabTrackRect(Boolean port, ControlRef control, Rect* out) {
  const RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return nullptr;
  GetIndicatorTrackRect(port, out, r, control);
  // The rows below are fixed numbers that replace the track's, so the port shift has to be added
  // to them again.
  const SInt16 shift = port ? controlbounds(control).top : SInt16(0);
  out->top = SInt16(7 + shift);
  out->bottom = SInt16(19 + shift);
  return out;
}

SInt16 GetIndicatorTypePointedTo(Point pt, ControlRef control) {
  if (GetRulerDataRec(control) == nullptr) return rulernone;
  const Rect b = controlbounds(control);
  if (!PtInRect(pt, &b)) return rulernone;
  // The order settles overlaps: the hanging box ends at row 24 and the combined one begins at row
  // 23, so a press in the shared row takes the hanging indicator.
  for (SInt16 kind : {rulerhanging, rulerright, rulerfirst, rulercombined}) {
    Rect e{};
    GetRulerElementRect(true, kind, &e, control);
    if (PtInRect(pt, &e)) return kind;
  }
  return rulernone;
}

SInt16 GetPartPointedTo(Point pt, ControlRef control) { return GetIndicatorTypePointedTo(pt, control); }
