// List fields: the list record built from the field's packed text, its cells sized and drawn in
// the field's text style, clicks tracked, and the switch between text and list styles.
//
// The rows are the lines of the packed field text (store/packedtext.h); the cells take the first
// style element's font, size and face, or the tail's. Text whose count does not fit its handle
// loads as no rows.
#include "fields/listfields.h"

#include <algorithm>
#include <string_view>

#include "externals/xrtnevents.h"
#include "fields/fieldgeometry.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/events.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/spotfields.h"
#include "shell/doubleclick.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/packedtext.h"
#include "values/objectpredicates.h"

namespace {

// Tested in activatethelist. It lies above the low byte of the list flags, which goes to the
// list's selFlags.
constexpr UInt16 kRedrawBeforeClick = 0x100;
constexpr UInt8 kEllipsis = 0xC9;
constexpr Rect kListBarParked{-30000, -30000, -30000, -30000};

// Compared as a whole by setcellsize to tell whether the cell height must be measured again.
struct cellstyle {
  SInt16 font, size, face;
  bool operator==(const cellstyle&) const = default;
};

// The last style a cell size was measured for, and that size.
cellstyle cachedstyle{-1, -1, -1};
// Shared by all list fields. Only the height depends on the style; setcellsize sets the width anew
// at each call.
Point cachedsize{0, 0};

ListHandle listof(const spot* s) { return static_cast<ListHandle>(s->liverecord); }
// For a list field textsize holds flags, not a size: the low byte is the selFlags, and 0x100 asks
// for a redraw before a click.
UInt16 listflags(const spot* s) { return UInt16(s->textsize); }
SInt16 firstline(const spot* s) { return SInt16(getfieldscroll(s)); }
WindowRef window() { return mainglobals.current.window; }
const UInt8* bytesof(Handle h) { return reinterpret_cast<const UInt8*>(*h); }

// Text that is missing or has no valid layout takes the current paint settings. Otherwise the
// first style element is used, found two bytes into the data, or the tail when there are no
// elements.
cellstyle styleof(const spot* s) {
  packedlayout layout{};
  if (s->data == nullptr || !packedtextlayout(s->data, &layout))
    return cellstyle{mainglobals.paint.textfont, mainglobals.paint.textsize, mainglobals.paint.textstyle};
  if (layout.runs > 0) {
    const styleelement first = readstyleelement(bytesof(s->data) + 2);
    return cellstyle{first.font, first.size, SInt16(first.face)};
  }
  const packedtail tail = readtail(bytesof(s->data) + layout.tailoffset);
  return cellstyle{tail.font, tail.size, tail.face};
}

void usestyle(const cellstyle& c) {
  TextFont(c.font);
  TextSize(c.size);
  TextFace(Style(c.face));
}

// The bar's width comes off before the pen inset. A field from 0 to 100 with a bar of 16 and a pen
// of 1 gives a view from 1 to 83. A width of zero becomes 1.
Rect listview(const spot* s) {
  Rect v = s->rect;
  if (s->type == stylelistfield2) v.right = SInt16(v.right - fieldbarwidth(s));
  InsetRect(&v, s->penwidth, s->penheight);
  if (v.right - v.left == 0) v.right = SInt16(v.left + 1);
  return v;
}

SInt16 rowsof(ListHandle l) { return (*l)->dataBounds.bottom - (*l)->dataBounds.top; }

// The rows are the text's lines; a last line without a return counts when not empty.
void loadlines(ListHandle l, spot* s) {
  packedlayout layout{};
  // Deleting a count of 0 rows removes them all, and the stored scroll goes back to 0 with them.
  if (s->data == nullptr || GetHandleSize(s->data) == 0 || !packedtextlayout(s->data, &layout)) {
    setfieldscroll(s, 0);
    LDelRow(0, 0, l);
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytesof(s->data)) + layout.textoffset,
                              size_t(layout.textlength));
  SInt16 row = 0;
  size_t start = 0;
  // "a\r\rb" gives the rows "a", "" and "b". "a\r" gives one row, because the loop stops once
  // start reaches the text's end.
  while (start < text.size()) {
    size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    // Rows already present are overwritten, so a reload adds only those that are lacking and
    // deletes the surplus after the loop.
    if (row >= rowsof(l)) LAddRow(1, row, l);
    LSetCell(text.data() + start, SInt16(std::min<size_t>(end - start, 32767)), Cell{row, 0}, l);
    ++row;
    start = end + 1;
  }
  if (row < rowsof(l)) LDelRow(SInt16(rowsof(l) - row), row, l);
}

// A scrolling list whose last page is not full scrolls back up; the stored line follows its top.
void pintop(ListHandle l, spot* s) {
  // With cells 15 high in a view of 60, four rows fit. If 10 rows are loaded and the top is row 8,
  // two are shown, so the list scrolls by -2 and row 6 is stored as the top.
  if (s->type != stylelistfield2) return;
  // At least 1, as the height is a divisor below.
  const SInt16 h = std::max<SInt16>((*l)->cellSize.v, 1);
  const SInt16 fit = SInt16(((*l)->rView.bottom - (*l)->rView.top) / h);
  const SInt16 shown = SInt16(std::min<SInt16>((*l)->visible.bottom, rowsof(l)) - (*l)->visible.top);
  if (shown <= fit && firstline(s) != 0) {
    LScroll(0, SInt16(-(fit - shown)), l);
    setfieldscroll(s, (*l)->visible.top);
  }
}

void parkbar(ListHandle l) {
  if (ControlRef bar = GetListVerticalScrollBar(l)) {
    SetControlBounds(bar, &kListBarParked);
    SetControlVisibility(bar, false, false);
  }
}

// In the background every window counts as inactive. Otherwise only windows of kind 120 or 106
// can, when they are not the front non-floating window.
bool inactivewindow(WindowRef w) {
  if (mainglobals.inbackground) return true;
  return w != nullptr && (windowkind(w, 120) || windowkind(w, 106)) && w != FrontNonFloatingWindow();
}

// The bar is made visible without being drawn. The caller draws it and parks it again with
// parkbar.
void placebar(ListHandle l, const spot* s) {
  ControlRef bar = GetListVerticalScrollBar(l);
  if (bar == nullptr) return;
  Rect r{};
  controlrect(s, &r);
  SetControlBounds(bar, &r);
  SetControlVisibility(bar, true, false);
}

}  // namespace

// Measures in the current port's font, so the text style must be set before. Returns 1 when an
// ellipsis follows the *drawn bytes. With 7-pixel characters, an 8-pixel ellipsis and 40
// available, six characters (42) are too wide; five need 43 and four need 36, so *drawn is 4.
SInt16 listcellfit(const char* text, SInt16 length, SInt16 available, SInt16* drawn) {
  const SInt16 ellipsis = CharWidth(kEllipsis);
  *drawn = 0;
  // Too narrow even for the ellipsis: nothing is drawn at all.
  if (available < ellipsis) return 0;
  if (TextWidth(text, 0, length) <= available) {
    *drawn = length;
    return 0;
  }
  if (available == ellipsis) return 1;
  for (SInt16 n = SInt16(length - 1); n > 0; --n)
    if (TextWidth(text, 0, n) + ellipsis <= available) {
      *drawn = n;
      return 1;
    }
  // Not even one character fits beside the ellipsis, so it stands alone.
  return 1;
}

// With reuse an existing list is kept and only its rows are loaded again. Otherwise liverecord is
// simply overwritten, which is why setlistmode disposes of an old list before it calls this.
// Without a window nothing happens and the result is still noErr.
OSErr forcelistload(spot* s, short reuse) {
  WindowRef w = window();
  if (w == nullptr) return noErr;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(w));
  if (!reuse || listof(s) == nullptr) {
    const Rect v = listview(s);
    // One column and no rows; loadlines adds the rows.
    const Rect none{0, 0, 0, 1};
    ListHandle l = nullptr;
    if (CreateCustomList(&v, &none, Point{0, 0}, MyListDefinition, w, false, false, false,
                         s->type == stylelistfield2, &l) != noErr || l == nullptr) {
      // The null record lets drawthelist try again at the next drawing.
      s->liverecord = nullptr;
      SetPort(saved);
      return memFullErr;
    }
    FontInfo info{};
    GetFontInfo(&info);
    const SInt16 height = SInt16(info.ascent + info.descent + info.leading);
    // A provisional size from the port's present font; setcellsize below puts in the one of the
    // field's own style.
    LCellSize(Point{height, SInt16(v.right - v.left)}, l);
    (*l)->indent = Point{SInt16(info.ascent + (height - info.ascent - info.descent) / 2), 4};
    parkbar(l);
    s->liverecord = l;
  }
  ListHandle l = listof(s);
  // Drawing stays off while rows are added, filled and scrolled; drawthelist turns it on when it
  // paints.
  LSetDrawingMode(false, l);
  (*l)->selFlags = SInt16(listflags(s) & 0xFF);
  setcellsize(s);
  if (s->data == nullptr || GetHandleSize(s->data) == 0) {
    loadlines(l, s);
  } else if (!nomemory(GetHandleSize(s->data) * 3 / 2)) {
    // The guard is asked for one and a half times the data's size, 30000 for 20000 bytes. When it
    // refuses, the rows stay as they were.
    loadlines(l, s);
    // Brings the list to the field's stored first line; pintop then corrects a line too near the
    // end.
    if ((*l)->visible.top != firstline(s)) LScroll(0, SInt16(firstline(s) - (*l)->visible.top), l);
  }
  pintop(l, s);
  SetPort(saved);
  return noErr;
}

// The height is measured only when the style differs from the last one measured, by any field. The
// port's font is therefore set only in that case, and a caller that draws must set the style
// itself, as drawthelist does.
void setcellsize(spot* s) {
  WindowRef w = window();
  ListHandle l = listof(s);
  if (w == nullptr || l == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(w));
  const Rect v = listview(s);
  const cellstyle style = styleof(s);
  if (style != cachedstyle) {
    cachedstyle = style;
    usestyle(style);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    FontInfo info{};
    GetFontInfo(&info);
    cachedsize.v = SInt16(info.ascent + info.descent + info.leading);
  }
  cachedsize.h = SInt16(v.right - v.left);
  LCellSize(cachedsize, l);
  const Rect& view = (*l)->rView;
  // The bounds are set only when they differ. A new height changes how many rows fit, so the top
  // row is checked again.
  if (view.top != v.top || view.left != v.left || view.bottom != v.bottom || view.right != v.right) {
    SetListViewBounds(l, &v);
    pintop(l, s);
  }
  SetPort(saved);
}

// Draws into the current port, which need not be the window's. The list is pointed at that port
// here, and activatethelist points it back at the window's.
void drawthelist(spot* s) {
  WindowRef w = window();
  if (!islist(s) || w == nullptr) return;
  if (listof(s) == nullptr) forcelistload(s, 0);
  ListHandle l = listof(s);
  if (l == nullptr) return;
  // Comes before the style is set below, since it works in the window's port and restores the
  // current one.
  setcellsize(s);
  GrafPtr port = nullptr;
  GetPort(&port);
  const cellstyle style = styleof(s);
  usestyle(style);
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  SetListPort(l, port);
  const Rect v = listview(s);
  SetListViewBounds(l, &v);
  LSetDrawingMode(true, l);
  ThemeDrawingState state = nullptr;
  // Saved before the theme brushes are used and put back at the end, so the caller's port keeps
  // its colours and patterns.
  GetThemeDrawingState(&state);
  NormalizeThemeDrawingState();
  SetThemeBackground(15, 32, true);
  Pattern white{};
  BackPat(GetQDGlobalsWhite(&white));
  if ((s->flags & spotflagautodim) && inactivewindow(w)) SetThemePen(22, 32, true);
  EraseRect(&v);
  pintop(l, s);
  LUpdate(nullptr, l);
  LSetDrawingMode(false, l);
  NormalizeThemeDrawingState();
  if (s->flags & spotflagshowframe) {
    Rect frame = s->rect;
    if (showpen(*s)) InsetRect(&frame, 1, 1);
    myDrawThemeEditTextFrame(&frame, IsWindowHilited(w) ? 1 : 0, s);
  }
  if (s->type == stylelistfield2) {
    if (ControlRef bar = GetListVerticalScrollBar(l)) {
      const SInt32 rows = rowsof(l), h = std::max<SInt16>((*l)->cellSize.v, 1), height = v.bottom - v.top;
      const SInt32 overflow = std::max<SInt32>(rows * h - height, 0);
      // A partly hidden row counts as a whole scroll step. Ten rows of 15 in a view of 100
      // overflow by 50, which is 3 rows and a remainder, so the maximum is 4.
      SetControl32BitMaximum(bar, overflow / h + (overflow % h ? 1 : 0));
      SetControl32BitValue(bar, (*l)->visible.top);
      SetControlViewSize(bar, rows - overflow / h + 1);
      placebar(l, s);
      // The bar lies beside the list's view, so the clip is replaced by the bar's own rectangle,
      // cut to the interior unless portdrawing is set, and restored afterwards.
      RgnHandle clip = NewRgn();
      GetClip(clip);
      Rect r{};
      controlrect(s, &r);
      if (!mainglobals.portdrawing) {
        Rect interior{};
        getinterior(&interior);
        SectRect(&r, &interior, &r);
      }
      ClipRect(&r);
      DrawControlInCurrentPort(bar);
      SetClip(clip);
      DisposeRgn(clip);
      parkbar(l);
    }
  }
  if (state) SetThemeDrawingState(state, true);
}

// Drawing and highlighting both repaint the whole cell from its selection state, so nothing is
// inverted. The font is the one the caller left in the port. Pen, text state and background colour
// are put back for the next cell.
void MyListDefinition(SInt16 message, Boolean selected, Rect* cellRect, Cell cell, SInt16, SInt16 dataLength,
                      ListHandle list) {
  if (message != lDrawMsg && message != lHiliteMsg) return;
  PenState pen{};
  GetPenState(&pen);
  textstate text{};
  GetTextState(&text);
  RGBColor back{};
  GetBackColor(&back);
  PenNormal();
  const bool inactive = inactivewindow((*list)->window);
  if (selected) {
    // Only an active selection gets white text; the foreground colour returns with SetTextState.
    SetThemeBackground(inactive ? -4 : -5, 32, true);
    if (!inactive) ForeColor(whiteColor);
  } else {
    BackColor(whiteColor);
  }
  EraseRect(cellRect);
  char bytes[256];
  // Passed to LGetCell as the room in the buffer and holding the copied length afterwards. Text
  // past 255 bytes is not shown.
  SInt16 length = std::min<SInt16>(dataLength, 255);
  LGetCell(bytes, &length, cell, list);
  // Four pixels are kept free at the left, where the text starts, and one at the right: a cell 80
  // wide leaves 75.
  const SInt16 available = std::max<SInt16>(SInt16(cellRect->right - cellRect->left - 5), 0);
  SInt16 drawn = 0;
  const bool cut = listcellfit(bytes, length, available, &drawn) != 0;
  MoveTo(SInt16(cellRect->left + 4), SInt16(cellRect->top + (*list)->indent.v));
  if (drawn > 0) DrawText(bytes, 0, drawn);
  if (cut) {
    const char ellipsis = char(kEllipsis);
    DrawText(&ellipsis, 0, 1);
  }
  RGBBackColor(&back);
  SetTextState(&text);
  SetPenState(&pen);
}

// Handles a click from start to end: the clip and bar are set up, the click tracked, the scroll
// stored and the state restored. *scrolled becomes 1 only if a scrolling list's top row moved. The
// result is that of the double-click test, or 0 without a window or list.
SInt32 activatethelist(spot* s, Point pt, SInt16* scrolled, SInt16 mode) {
  WindowRef w = window();
  ListHandle l = listof(s);
  if (scrolled) *scrolled = 0;
  if (w == nullptr || l == nullptr) return 0;
  setcellsize(s);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(w));
  RgnHandle clip = NewRgn(), inside = NewRgn();
  GetClip(clip);
  // Drawing is held inside the field's border and within the clip that was already set.
  Rect area = s->rect;
  InsetRect(&area, 1, 1);
  area.right = SInt16(area.right + 1);
  RectRgn(inside, &area);
  SectRgn(clip, inside, inside);
  SetClip(inside);
  SetListPort(l, GetWindowPort(w));
  const Rect v = listview(s);
  SetListViewBounds(l, &v);
  // Kept to tell after the click whether the list scrolled.
  const SInt16 before = (*l)->visible.top;
  ThemeDrawingState state = nullptr;
  GetThemeDrawingState(&state);
  NormalizeThemeDrawingState();
  SetThemeBackground(15, 32, true);
  LSetDrawingMode(true, l);
  Pattern white{};
  if (listflags(s) & kRedrawBeforeClick) {
    BackPat(GetQDGlobalsWhite(&white));
    LUpdate(inside, l);
  }
  if (s->type == stylelistfield2) {
    // The bar must be in its place before LClick, which tracks clicks in it as well as in the
    // cells.
    placebar(l, s);
    if (ControlRef bar = GetListVerticalScrollBar(l)) DrawControlInCurrentPort(bar);
  }
  // An external that takes the event replaces the list's own tracking.
  if (!sendxrtnevent(l, kXrtnListClick, &mainglobals.theevent)) {
    // Queued before LClick so that its tracking finds the button already released.
    if (mode == 1) PostEvent(mouseUp, 0);
    LClick(pt, mainglobals.theevent.modifiers, l);
  }
  if (s->type == stylelistfield2) {
    if (ControlRef bar = GetListVerticalScrollBar(l)) DrawControlInCurrentPort(bar);
    parkbar(l);
  }
  BackPat(GetQDGlobalsWhite(&white));
  LSetDrawingMode(false, l);
  if (s->type == stylelistfield2) {
    // The field keeps the new top row, so the next load or drawing starts from it.
    if ((*l)->visible.top != firstline(s)) setfieldscroll(s, (*l)->visible.top);
    if (scrolled) *scrolled = (*l)->visible.top != before ? 1 : 0;
  }
  InvalWindowRect(w, &s->rect);
  const Cell last = LLastClick(l);
  // A click in the view below the last row clears the selection: with 3 rows, a last click in row
  // 5 deselects all three. A click in the bar is outside the view and leaves the selection alone.
  if ((last.v < 0 || last.v >= rowsof(l)) && PtInRect(pt, &v))
    for (SInt16 row = 0; row < rowsof(l); ++row) LSetSelect(false, Cell{row, 0}, l);
  const SInt32 result = dclick(pt, TickCount());
  SetClip(clip);
  DisposeRgn(clip);
  DisposeRgn(inside);
  if (state) SetThemeDrawingState(state, true);
  SetPort(saved);
  return result;
}

// Makes an undrawn list without a bar for a field that has none. It is not stored in liverecord,
// so the caller has to dispose of it. Null means the field is no list, already has its own, or the
// list could not be made.
ListHandle fudgealistrec(spot* s) {
  if (!islist(s) || listof(s) != nullptr) return nullptr;
  const Rect v = listview(s);
  const Rect none{0, 0, 0, 1};
  ListHandle l = LNew(&v, &none, Point{0, 0}, 0, window(), false, false, false, false);
  if (l == nullptr) return nullptr;
  (*l)->selFlags = SInt16(listflags(s) & 0xFF);
  // May also set the field's stored scroll to 0, when the text is empty or has no valid layout.
  loadlines(l, s);
  const SInt16 lines = rowsof(l);
  if (firstline(s) > lines) {
    const SInt16 over = SInt16(firstline(s) - lines);
    LScroll(0, SInt16(-over), l);
    setfieldscroll(s, firstline(s) - over);
  }
  return l;
}

// Turning the mode off disposes of the list but leaves the type as it is. A change between list
// styles keeps the list flags, while a text field starts with them cleared.
void setlistmode(spot* s, short on, SInt16 style) {
  if (s->spotclass != classfield) return;
  if (on == 0) {
    if (islist(s) && listof(s)) disposefieldlist(s);
    return;
  }
  if (islist(s)) {
    // Disposed of first, because the load below overwrites liverecord.
    if (listof(s)) disposefieldlist(s);
    s->type = style;
    forcelistload(s, 0);
    return;
  }
  s->type = style;
  s->liverecord = nullptr;
  forcelistload(s, 0);
  // Until here textsize still held the text field's value, and the load took its low byte as
  // selFlags. Both are cleared now, the list's copy by the last line.
  s->textsize = 0;
  s->word74 = 0;
  if (ListHandle l = listof(s)) (*l)->selFlags = SInt16(listflags(s) & 0xFF);
}

// The List Manager measures a double click from clickTime, so the next click is timed from now.
void updateclicktime(spot* s) {
  if (islist(s) && listof(s)) (*listof(s))->clickTime = TickCount();
}

// Without a current port *state is left untouched, so callers should initialise it.
void GetTextState(textstate* state) {
  const GrafPtr port = CurrentPort();
  if (port == nullptr) return;
  *state = textstate{port->txFont, SInt16(port->txFace), port->txMode, port->txSize, port->rgbFgColor};
}

void SetTextState(const textstate* state) {
  TextFont(state->font);
  TextFace(Style(state->face));
  TextMode(state->mode);
  TextSize(state->size);
  RGBForeColor(&state->foreground);
}
