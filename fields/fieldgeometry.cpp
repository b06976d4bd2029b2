// Field geometry: margins, text rectangles, scroll-bar and ruler rectangles, scroll range.
#include "fields/fieldgeometry.h"

#include <algorithm>

#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "render/spotfields.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/editing/txupdate.h"
#include "store/fieldtext.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Works out where a field's text, scroll bar and ruler strip lie from the spot's rectangle and
// flags, and how far its text can scroll. basicrects does the steps that destview and ldestview
// share; ldestview then adds the ruler and list steps. recalcfldscroll sets those rectangles
// against the record's own destination and writes a changed scroll back into the list. It also
// leaves the text limits in these two variables, which pintop and pinbot hand out, so they
// describe the last field computed with a scroll bar and not a chosen one.
SInt32 toptext = 0;
SInt32 bottomtext = 0;

bool textfield(const spot* s) { return s->type == styletextfield || s->type == styletextfield2; }
bool listfield(const spot* s) { return s->type == stylelistfield || s->type == stylelistfield2; }
bool widemargins(const spot* s) { return (s->flags & spotflagwidemargins) != 0; }
bool dontwrap(const spot* s) { return (s->flags & spotflagnowrap) != 0; }
bool showsruler(const spot* s) { return textfield(s) && fieldhasruler(s) != 0; }

void insetlong(LongRect* r, SInt32 dh, SInt32 dv) {
  r->left += dh;
  r->right -= dh;
  r->top += dv;
  r->bottom -= dv;
}

LongRect longof(const Rect& r) { return LongRect{r.top, r.left, r.bottom, r.right}; }

// Steps 1-5 shared by both rectangle forms; `top` is the destination's top offset without wide
// margins and `scroll` the stored scroll as the form reads it.
void basicrects(const spot* s, SInt32 top, SInt32 scroll, LongRect* dest, LongRect* view) {
  *dest = longof(s->rect);
  *view = longof(s->rect);
  insetlong(view, 1, 1);
  // These offsets count from the spot's edge, while the margins in fldmargins count from the view,
  // 1 further in: 5 is 1 + 4, 9 is 1 + 8 and 7 is 1 + 6. Change both places together.
  if (widemargins(s)) {
    dest->top += 5;
    dest->left += 9;
    dest->right -= 7;
  } else {
    dest->top += top;
    dest->left += 4;
    dest->right -= 4;
  }
  const bool scrolls = fieldcanscroll(s) != 0;
  if (scrolls) {
    const SInt16 w = fieldbarwidth(s);
    // Without wrapping, text and view end at the same place, 1 short of the bar. With a right edge
    // of 300, plain margins and a bar 16 wide, both end at 283; wrapped text would end at 280 and
    // its view at 283.
    if (dontwrap(s)) {
      dest->right = view->right = s->rect.right - w - 1;
    } else {
      dest->right -= w;
      view->right -= w;
    }
  }
  // The pen inset must follow the bar step, which sets the no-wrap right edges afresh from the
  // spot's rectangle and would wipe out an earlier inset.
  if (showpen(*s)) {
    insetlong(dest, s->penwidth, s->penheight);
    insetlong(view, s->penwidth, s->penheight);
  }
  // Only the top moves with the scroll, so this rectangle's height is not the text's height; that
  // has to come from the record.
  if (scrolls) dest->top -= scroll;
}

// The top and bottom margins the scroll range keeps free.
void verticalmargins(const spot* s, SInt32* t, SInt32* b) {
  // These values repeat the top and bottom entries of fldmargins. If they differed, wefakecontrol
  // and recalcfldscroll would work out different scroll ranges for the same field.
  if (s->spotclass == classfield && textfield(s)) {
    *t = widemargins(s) ? 4 : 1;
    *b = 1;
  } else {
    *t = -1;
    *b = 3;
  }
}

}  // namespace

SInt16 getScrollBarSize(const spot* s) { return hasbarsize(s) ? SInt16(s->display[displayscrollbar] & 3) : 0; }

Boolean setScrollBarSize(spot* s, SInt16 code) {
  if (!hasbarsize(s)) return false;
  // The code sits in the low two bits and the rest of the byte is kept: 0x14 with code 1 becomes
  // 0x15.
  s->display[displayscrollbar] = UInt8((s->display[displayscrollbar] & ~3) | (code & 3));
  return true;
}

SInt16 fieldbarwidth(const spot* s) {
  switch (getScrollBarSize(s)) {
    case 1: return mainglobals.smallscrollbarwidth;
    case 2: return 0;
    default: return mainglobals.scrollbarwidth;
  }
}

SInt32 fldmargins(const spot* s, SInt16 margins[4]) {
  static constexpr SInt16 wide[4] = {4, 8, 1, 6}, plain[4] = {1, 3, 1, 3}, other[4] = {-1, 3, 3, 3};
  const SInt16* chosen = s->spotclass == classfield && textfield(s) ? (widemargins(s) ? wide : plain) : other;
  std::copy(chosen, chosen + 4, margins);
  const SInt32 scrolls = fieldcanscroll(s);
  // The right margin also makes room for the bar: a plain no-wrap field with a bar 16 wide gets 3
  // + 16 + 1 = 20.
  if (scrolls) margins[3] = SInt16(margins[3] + fieldbarwidth(s) + (dontwrap(s) ? 1 : 0));
  return scrolls;
}

SInt32 destview(const spot* s, Rect* dest, Rect* view) {
  LongRect d{}, v{};
  // The scroll is narrowed to a signed 16-bit value here, so this form holds for scrolls up to
  // 32767; ldestview uses the full value.
  basicrects(s, 1, SInt16(getfieldscroll(s) & 0xFFFF), &d, &v);
  TXLongRectToRect(&d, dest);
  TXLongRectToRect(&v, view);
  return fieldcanscroll(s);
}

void ldestview(const spot* s, LongRect* dest, LongRect* view) {
  basicrects(s, 2, getfieldscroll(s), dest, view);
  if (showsruler(s)) {
    // The top stops at the bottom edge, so a field lower than the strip gets an empty rectangle
    // and not an inverted one.
    dest->top = std::min(dest->top + kRulerStripHeight, dest->bottom);
    view->top = std::min(view->top + kRulerStripHeight, view->bottom);
  }
  if (listfield(s) && currenttool() == tooltext) {
    dest->top -= 2;
    dest->bottom -= 2;
  }
}

// The bar lies inside the pen on the right and starts below the ruler strip. Size code 2 has width
// 0, which leaves the rectangle empty.
SInt32 controlrect(const spot* s, Rect* r) {
  *r = s->rect;
  if (showpen(*s)) InsetRect(r, s->penwidth, s->penheight);
  r->left = SInt16(r->right - fieldbarwidth(s));
  if (showsruler(s)) r->top = std::min<SInt16>(SInt16(r->top + kRulerStripHeight), r->bottom);
  return usestexttwo(s);
}

void rulercontrolrect(const spot* s, Rect* r) {
  *r = Rect{0, 0, 0, 0};
  if (!showsruler(s)) return;
  *r = s->rect;
  if (showpen(*s)) InsetRect(r, s->penwidth, s->penheight);
  r->bottom = SInt16(r->top + kRulerStripHeight);
}

SInt32 recalcfldscroll(Handle list, SInt16 index, TXHandle rec, short update, short adjust, SInt32* value,
                       SInt32* minimum, SInt32* maximum, SInt32* page) {
  // Zeroed before the checks, so an early return leaves zeros behind; the minimum is not set again
  // and stays 0.
  for (SInt32* out : {value, minimum, maximum, page})
    if (out) *out = 0;
  if (rec == nullptr || list == nullptr || index < 0 || index >= countof<spot>(list)) return 0;
  // Works on a copy, so no pointer into the list's block is held across the calls below; the list
  // is dereferenced again for the write.
  spot s = recordsof<spot>(list)[index];
  LongRect dest{}, view{};
  ldestview(&s, &dest, &view);
  SInt32 t = 0, b = 0;
  verticalmargins(&s, &t, &b);
  if (!GetScrollBarFlag(rec)) {
    TXSetDestRect(&dest, rec);
    TXSetViewRect(&view, rec);
    return 0;
  }
  // From here dest is the record's own rectangle: its height is the text's height and its top
  // shows the actual scroll.
  TXGetDestRect(&dest, rec);
  const SInt32 visible = view.bottom - view.top - t - b;
  const SInt32 content = dest.bottom - dest.top;
  const SInt32 toplimit = view.top + t;
  if (adjust) {
    // Text that fits or hangs below the top limit goes to the top; text that ends too early is
    // pulled down to the bottom limit. With a view from 0 to 200, margins of 1 and text 500 high,
    // a top of -400 becomes -301, which gives the largest scroll, 302.
    if (dest.top > toplimit || content <= visible) {
      dest.top = toplimit;
      dest.bottom = toplimit + content;
    } else if (dest.bottom < view.bottom - b) {
      dest.top = view.bottom - b - content;
      dest.bottom = view.bottom - b;
    }
    TXSetDestRect(&dest, rec);
  }
  const SInt32 most = std::max(content - visible, 0);
  const SInt32 scroll = std::max(std::min(most, toplimit - dest.top), 0);
  SInt32 changed = 0;
  if (scroll != getfieldscroll(&s)) {
    setfieldscroll(&s, scroll);
    recordsof<spot>(list)[index] = s;
    if (update) TXUpdate(nullptr, rec);
    changed = 1;
  }
  toptext = view.top + t;
  bottomtext = view.bottom - b;
  if (value) *value = scroll;
  if (maximum) *maximum = most;
  if (page) *page = visible;
  return changed;
}

SInt32 pintop() { return toptext; }
SInt32 pinbot() { return bottomtext; }
