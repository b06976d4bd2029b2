// Drawing the open field and the text graphic being edited through their text records.
#include "render/editdraw.h"

#include "fields/fieldroutes.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windoworder.h"
#include "render/cardgeometry.h"
#include "render/inlineshapes.h"
#include "render/objectpasses.h"
#include "render/outlinepattern.h"
#include "render/renderers/pens.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "shell/windowlist.h"
#include "store/fieldtext.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txlayout.h"

namespace {

// Returns a pointer into the list's relocatable block, good only until that block moves or is
// resized. The whole entry must fit: index 2 needs a handle of at least 3 * sizeof(spot) bytes.
spot* spotat(Handle list, SInt16 index) {
  if (list == nullptr || *list == nullptr || index < 0 || Size(index + 1) * Size(sizeof(spot)) > GetHandleSize(list))
    return nullptr;
  return reinterpret_cast<spot*>(*list) + index;
}

// The dashes of the open text graphic's frame, moved on by each idle step.
unsigned graphframephase = 0;

// A selected graphic counts as open only when it also has a text record; otherwise callers get
// null and draw nothing.
spot* opengraph() {
  const auto& g = mainglobals;
  return g.selectedgraphic >= 0 && g.graphicrec != nullptr ? spotat(g.graphicspots, g.selectedgraphic) : nullptr;
}

// The frame one pixel outside a graphic without a pen, in the marching outline at its phase.
void frameoutline(const spot& s) {
  Rect outline = s.rect;
  // Negative insets grow the rectangle: edges at 10 and 20 become 9 and 21, so the one-pixel frame
  // does not touch the graphic's own area.
  InsetRect(&outline, -1, -1);
  PenNormal();
  const Pattern dashes = antsphase(graphframephase);
  PenPat(&dashes);
  FrameRect(&outline);
}

// The null test comes first, so a missing window reads as inactive.
bool hilited(WindowRef window) { return window != nullptr && IsWindowHilited(window); }

void usepattern(const std::array<UInt8, 8>& bytes) {
  Pattern p;
  std::copy(bytes.begin(), bytes.end(), p.pat);
  PenPat(&p);
}

// The whole text of a record drawn into the current port as the object at (list, index) of the
// window: the record, the object being drawn and the current window copy come back afterwards.
void updatetext(TXHandle rec, Handle list, SInt16 index, WindowRef window) {
  // The record is pointed at the current port only for this update, so its own port has to be
  // saved before it is replaced.
  const GrafPtr savedport = (*rec)->port;
  (*rec)->port = CurrentPort();
  NormalizeThemeDrawingState();
  const wind savedwindow = mainglobals.current;
  const Handle savedlist = mainglobals.drawspotlist;
  const SInt16 savedindex = mainglobals.drawspotindex;
  mainglobals.drawspotlist = list;
  mainglobals.drawspotindex = index;
  // This overwrites mainglobals.current, so the copy in savedwindow must already have been taken.
  getwind(window, &mainglobals.current);
  TXUpdate(nullptr, rec);
  mainglobals.current = savedwindow;
  mainglobals.drawspotlist = savedlist;
  mainglobals.drawspotindex = savedindex;
  (*rec)->port = savedport;
}

// Erasing paints with the port's background pattern, so this has to come before the field's erase,
// after the pen's colours have been used.
void blackonwhite() {
  restcolor();
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
}

// Paints only the part of the offset rectangle that r does not cover. With edges at 10 and 50 and
// an offset of 4, the shifted copy runs from 14 to 54, and removing the body leaves strips 4
// pixels wide at the right and bottom.
void drawshadow(const spot& s, const Rect& r) {
  RgnHandle shadow = NewRgn(), body = NewRgn();
  RectRgn(body, &r);
  CopyRgn(body, shadow);
  OffsetRgn(shadow, s.shadowoffset, s.shadowoffset);
  DiffRgn(shadow, body, shadow);
  shadowpat(ink(s));
  PaintRgn(shadow);
  DisposeRgn(shadow);
  DisposeRgn(body);
  restcolor();
  PenNormal();
}

}  // namespace

void drawopenfield(WindowRef window, GrafPtr port) {
  auto& g = mainglobals;
  if (g.openfieldwindow != window || port == nullptr || !IsValidPort(port) || g.openfield < 0 ||
      g.openfieldrec == nullptr)
    return;
  spot* s = spotat(g.openfieldspots, g.openfield);
  if (s == nullptr) return;
  g.currentclut = g.openfieldclut;
  Rect r;
  lowcalc(s, &r);
  // A field wholly outside the visible region is skipped, except while portdrawing is set, when
  // the window's visible region does not decide.
  if (!g.portdrawing && !RectInRgn(&r, port->visRgn)) return;
  PenNormal();
  if (showfill(*s) && s->shadowoffset != 0) drawshadow(*s, r);
  if (showpen(*s)) {
    usepattern(s->penpattern);
    PenSize(s->penwidth, s->penheight);
    pencolours(*s);
    FrameRect(&r);
    // r shrinks by the pen size so that the erase below spares the frame: with a pen 2 wide, a
    // left edge at 10 moves to 12.
    InsetRect(&r, s->penwidth, s->penheight);
  }
  blackonwhite();
  // Calls the standard rectangle routine directly, so drawing procedures installed in the port are
  // not consulted.
  StdRect(kQDGrafVerbErase, &r);
  const TXHandle rec = g.openfieldrec;
  if (s->flags & spotflagnowrap) TXInstallCrOnlyHook(rec);
  updatetext(rec, g.openfieldspots, g.openfield, window);
  // The text update can move memory, which would leave the earlier pointer stale. The spot is
  // looked up again, and drawing stops if it is no longer in the list.
  s = spotat(g.openfieldspots, g.openfield);
  if (s == nullptr) return;
  if (s->flags & spotflagshowframe) {
    Rect frame = s->rect;
    // A pen frame already occupies the outer edge, so the theme frame moves one pixel in.
    if (showpen(*s)) InsetRect(&frame, 1, 1);
    DrawThemeEditTextFrame(&frame, hilited(window) ? kThemeStateActive : kThemeStateInactive);
  }
  if (fieldhooks.wefakecontrol) fieldhooks.wefakecontrol(s, rec);
  if (fieldhooks.wefakerulercontrol) fieldhooks.wefakerulercontrol(s, rec);
  if (g.showfocusrects && g.openfield >= 0 && !g.fieldscrolltracking) DrawThemeFocusRect(&s->rect, hilited(window));
}

// Draws into whatever port is current. Without a pen the dashes lie outside the rectangle and all
// of it is erased; with a pen the frame lies inside, and only the remainder is erased and filled
// with text.
void drawgraph() {
  spot* s = opengraph();
  if (s == nullptr) return;
  Rect r = s->rect;
  if (!showpen(*s)) {
    frameoutline(*s);
  } else {
    penmode(ink(*s));
    usepattern(s->penpattern);
    PenSize(s->penwidth, s->penheight);
    pencolours(*s);
    FrameRect(&r);
    InsetRect(&r, s->penwidth, s->penheight);
  }
  // The colours are set before the erase, which uses the port's background; PenNormal in between
  // resets the pen's size, mode and pattern but not the colours.
  objectcolours(*s, 255, 0, setextforeback);
  PenNormal();
  EraseRect(&r);
  const auto& g = mainglobals;
  updatetext(g.graphicrec, g.graphicspots, g.selectedgraphic, static_cast<WindowRef>(g.graphicwindow));
}

void marchgraphframe() {
  // The phase advances even when nothing is drawn, so a later drawgraph picks up the new position.
  ++graphframephase;
  const auto& g = mainglobals;
  const spot* s = opengraph();
  if (s == nullptr || showpen(*s) || g.graphicwindow == nullptr || g.graphicwindow != g.current.window) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  GrafPtr port = GetWindowPort(static_cast<WindowRef>(g.graphicwindow));
  SetPort(port);
  clipup();
  frameoutline(*s);
  clipdown();
  // Flushes directly instead of through EconomyFlush, so the step is neither held back by the 1/30
  // second limit nor recorded in the window's stamp.
  QDFlushPortBuffer(port, nullptr);
  SetPort(saved);
}
