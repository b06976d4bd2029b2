// Fields. Whatever text record the field gets (the open field's, its own kept one, one made now
// and kept, or a temporary one), the text is drawn over the background painted first: the
// record's erase hook is swapped for one that erases nothing while the text is drawn. Without the
// field services no record can be had, and the field shows background, fill and frame only.
#include "render/renderers/fieldframe.h"

#include "fields/fieldroutes.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/renderers/pens.h"
#include "render/renderers/recordtext.h"
#include "render/spotfields.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Draws a field in layers: background and frame, text, dotted lines, theme frame, scroll bar and
// ruler, focus ring. LowDrawField hands a list to the list drawer right after the background;
// otherwise chooserecord finds or makes a text record, and the fieldrecord it returns tells the
// end of the routine whether to give back the port or dispose of the record. The record draws into
// the current port only between those two points. mainglobals.fielddrawing is 1 from the
// background onward and must be cleared on both ways out.
enum : SInt16 { stylelist = 302, stylescrollinglist = 303 };
constexpr Pattern kdots{{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}};

bool textfield(const spot& s) { return s.type == 300 || s.type == 301; }

// Step 1: theme background or shadow and fill, then frame or editing outline.
void drawbackground(spot* s, SInt16 mode) {
  const bool list = islist(s) != 0;
  if (themefill(*s)) {
    NormalizeThemeDrawingState();
    RGBColor back;
    GetBackColor(&back);
    RGBColor document{0xFFFF, 0xFFFF, 0xFFFF};
    // The brush call overwrites the white only when it succeeds, so white is the fallback. The
    // port's back colour is put back after the erase.
    GetThemeBrushAsColor(15, 32, true, &document);
    RGBBackColor(&document);
    EraseRect(&s->rect);
    RGBBackColor(&back);
  } else if (showfill(*s)) {
    if (s->shadowoffset != 0) {
      shadowpat(ink(*s));
      Rect shadow = s->rect;
      OffsetRect(&shadow, s->shadowoffset, s->shadowoffset);
      PaintRect(&shadow);
      PenNormal();
    }
    PenPat(&fillpat(*s));
    if (!list) setspotforeback(*s, colourkind::fill, fillfore(*s), fillback(*s));
    PaintRect(&s->rect);
  }
  if (showpen(*s)) {
    PenPat(&penpat(*s));
    PenSize(s->penwidth, s->penheight);
    setspotforeback(*s, colourkind::pen, penfore(*s), penback(*s));
    FrameRect(&s->rect);
    // The frame has just set the pen's colours; a list gets its text colours back before the list
    // drawer runs.
    if (list) setspotforeback(*s, colourkind::text, 255, 0);
  } else if (mode == 2 || mode == 4) {
    PenPat(&kgrayoutline);
    // The outline lies one pixel outside the field, so a rectangle from 10, 10 to 50, 100 is
    // outlined from 9, 9 to 51, 101. It depends on the pen alone: a filled field without a frame
    // gets it too.
    Rect outline = s->rect;
    InsetRect(&outline, -1, -1);
    FrameRect(&outline);
  }
}

// The record the field's text is drawn from, with the port it goes back to afterwards.
struct fieldrecord {
  TXHandle rec = nullptr;
  bool temporary = false;
  bool restoreport = false;
  GrafPtr port = nullptr;
};

// Needs f->rec to be set and must run once for each record: a second call would save the current
// port as the one to go back to.
void aim(fieldrecord* f) {
  f->restoreport = true;
  f->port = (**f->rec).port;
  (**f->rec).port = CurrentPort();
}

void noterescroll(spot* s, Handle spots, SInt16 index, TXHandle rec, short pin) {
  if (!fieldhooks.recalcfldscroll || !fieldhooks.recalcfldscroll(spots, index, rec, 0, pin)) return;
  // The hook changes the list entry. When s is a separate copy it takes the new scroll value from
  // there; a null list or an index outside it leaves s as it was.
  if (spots && index >= 0 && index < SInt16(GetHandleSize(spots) / Size(sizeof(spot))))
    setfieldscroll(s, getfieldscroll(&recordsof<spot>(spots)[index]));
}

// The branches differ in who owns the record. The open and kept ones are borrowed and get their
// port back. A new one for types 300 and 301 stays in liverecord, so the next draw takes the
// second branch. Other types get a temporary record, which needs no port restored because it is
// disposed of after drawing. The result holds a null record when none could be made.
fieldrecord chooserecord(spot* s, Handle spots, SInt16 index, const LongRect& dest, const LongRect& view) {
  fieldrecord f;
  if (havefield(s) && mainglobals.openfieldrec) {
    f.rec = mainglobals.openfieldrec;
    SetDontWrapFlag(f.rec, (s->flags & spotflagnowrap) != 0);
    SetScrollBarFlag(f.rec, fieldcanscroll(s));
    aim(&f);
  } else if (textfield(*s) && s->liverecord) {
    f.rec = static_cast<TXHandle>(s->liverecord);
    SetScrollBarFlag(f.rec, s->type == 301);
    aim(&f);
    noterescroll(s, spots, index, f.rec, 0);
  } else if (textfield(*s)) {
    const SInt16 locked = mainglobals.lockmessages;
    // The previous value is put back rather than 0, so a lock already set by a caller survives.
    mainglobals.lockmessages = 1;
    f.rec = createwerec(s, &dest, &view);
    mainglobals.lockmessages = locked;
    if (!f.rec) return f;
    if (fieldisreadonly(s)) TXFeatureFlag(featureReadOnly, 1, f.rec);
    if (fieldismonostyle(s)) TXFeatureFlag(featureMonoStyled, 1, f.rec);
    s->liverecord = f.rec;
    f.restoreport = true;
    // A new record has no earlier port worth returning to, so afterwards it is given the window's
    // port, or null when there is no window.
    f.port = mainglobals.current.window ? GetWindowPort(mainglobals.current.window) : nullptr;
    (**f.rec).port = CurrentPort();
    TXFeatureFlag(featureUndo, 1, f.rec);
    TXFeatureFlag(featureMultipleUndo, 1, f.rec);
    SetScrollBarFlag(f.rec, fieldcanscroll(s));
    SetFieldMargins(s, f.rec);
    noterescroll(s, spots, index, f.rec, 1);
  } else if (fieldhooks.westupidtext) {
    f.rec = fieldhooks.westupidtext(&dest, &view, s->data, &s->userprops, (s->flags & spotflagnowrap) != 0,
                                    fieldcanscroll(s), fieldisreadonly(s), fieldismonostyle(s));
    if (!f.rec) return f;
    f.temporary = true;
    SetScrollBarFlag(f.rec, fieldcanscroll(s));
    SetFieldMargins(s, f.rec);
    noterescroll(s, spots, index, f.rec, 1);
  }
  return f;
}

// Dotted lines under each text line below the view's top margin, continued below the text at the
// last line's height down to the view's bottom.
void drawtextlines(const spot& s, TXHandle rec) {
  const LongRect view = (**rec).viewRect;
  const SInt32 m = (s.flags & spotflagwidemargins) ? 4 : 0;
  const SInt32 last = (**rec).nLines;
  if (last <= 0) return;
  PenMode(patOr);
  PenPat(&kdots);
  const auto line = [&](SInt32 y) {
    if (y > view.top + m) {
      MoveTo(SInt16(view.left), SInt16(y));
      LineTo(SInt16(view.right), SInt16(y));
    }
  };
  const LongPoint probe{view.top - 3 + m, view.left};
  SInt8 edge = 0;
  const SInt32 offset = TXGetOffset(&probe, &edge, rec);
  // This pointer serves only the search for the first visible line; the later steps fetch the
  // array again after calls into the text engine.
  const TXLineEntry* lines = TXLines(rec);
  SInt32 first = 0;
  while (first + 1 < last && lines[first + 1].lineStart <= offset) ++first;
  for (SInt32 i = first + 1; i < last; ++i) {
    LongPoint at;
    SInt16 height = 0;
    TXGetPoint(TXLines(rec)[i].lineStart, 0, &at, &height, rec);
    if (at.v >= view.bottom) return;
    line(at.v);
  }
  const SInt32 step = TXGetHeight(last - 1, last, rec);
  LongPoint end;
  SInt16 height = 0;
  TXGetPoint(TXLines(rec)[last - 1].lineStart, 0, &end, &height, rec);
  // A height of 0 or less would keep the loop below from ever reaching the view's bottom.
  if (step <= 0) return;
  for (SInt32 y = end.v + step; y < view.bottom; y += step) line(y);
}

}  // namespace

void LowDrawField(spot* s, SInt16 mode, Handle spots, SInt16 index) {
  if (!s) return;
  drawbackground(s, mode);
  mainglobals.fielddrawing = 1;
  if (islist(s)) {
    if (fieldhooks.drawthelist) fieldhooks.drawthelist(s);
    mainglobals.fielddrawing = 0;
    return;
  }
  const bool hilited = mainglobals.current.window && IsWindowHilited(mainglobals.current.window);
  PenNormal();
  setspotforeback(*s, colourkind::text, 255, 0);
  // A list field drawn as text loses its list record; only a list field's slot holds one.
  if (s->spotclass == classfield && (s->type == stylelist || s->type == stylescrollinglist) && s->liverecord &&
      fieldhooks.disposelist) {
    fieldhooks.disposelist(s->liverecord);
    s->liverecord = nullptr;
  }
  fieldrecord f;
  // Without the view hook, or for a spot that is not a field, the record stays null: text, lines,
  // controls and ring are skipped, but the theme frame is still drawn.
  if (fieldhooks.ldestview && s->spotclass == classfield) {
    LongRect dest, view;
    fieldhooks.ldestview(s, &dest, &view);
    f = chooserecord(s, spots, index, dest, view);
  }
  if (f.rec) {
    NormalizeThemeDrawingState();
    // Normalizing the drawing state resets the colours, so the text colours are set a second time.
    setspotforeback(*s, colourkind::text, 255, 0);
    if (fieldhooks.weopentextcom) fieldhooks.weopentextcom(f.rec);
    drawrecordtext(f.rec);
    if (s->flags & spotflagshowlines) drawtextlines(*s, f.rec);
    PenNormal();
  }
  if (s->flags & spotflagshowframe) {
    Rect frame = s->rect;
    // With its own frame showing, the theme frame moves in by 1 and leaves the outermost pixel of
    // that frame visible.
    if (showpen(*s)) InsetRect(&frame, 1, 1);
    const SInt16 state = hilited ? kThemeStateActive : kThemeStateInactive;
    if (s->type == stylelist || s->type == stylescrollinglist) DrawThemeListBoxFrame(&frame, state);
    else DrawThemeEditTextFrame(&frame, state);
  }
  if (f.rec) {
    if (fieldhooks.wefakecontrol) fieldhooks.wefakecontrol(s, f.rec);
    if (fieldhooks.wefakerulercontrol) fieldhooks.wefakerulercontrol(s, f.rec);
    if (f.restoreport) (**f.rec).port = f.port;
    // Whether the record is active has to be read before a temporary one is disposed of. The ring
    // itself is drawn last, over the controls.
    const bool ring = mainglobals.showfocusrects && !mainglobals.fieldscrolltracking && !f.temporary && TXIsActive(f.rec);
    if (f.temporary) TXDispose(f.rec);
    if (ring) DrawThemeFocusRect(&s->rect, hilited);
  }
  mainglobals.fielddrawing = 0;
}
