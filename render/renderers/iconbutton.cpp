// Icon-family icons of classic buttons, with the name below in the button's own font.
#include "platform/gui/controls.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/icons.h"
#include "platform/gui/windoworder.h"
#include "render/renderers/buttonparts.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/iconplacement.h"
#include "render/renderers/pens.h"
#include "render/renderers/worldcopy.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// Draws a button's icon-family icon and, when a name is given, the name under it. The button's
// font is selected first, because calcicnsrect needs its metrics to place the icon. The transform
// then comes from the button's flags and its window's state, and the icon is plotted directly or,
// in a recording port, through an offscreen world. The name follows, after which the port's font
// is put back. The popup arrow and the graying of a disabled name come last, over what is already
// drawn.
SInt16 transformfor(const spot& s) {
  WindowRef window = mainglobals.current.window;
  if (s.flags & spotflagdisabled) return kTransformDisabled;
  // Tested before the hilite, so an auto-dimming button in an inactive window looks disabled even
  // while hilited.
  if ((s.flags & spotflagautodim) && window && !IsWindowHilited(window)) return kTransformDisabled;
  if (s.flags & spotflaghilited) return kTransformSelected;
  ControlRef root = nullptr;
  if (window && GetRootControl(window, &root) == noErr && root && !IsControlActive(root)) return kTransformDisabled;
  return kTransformNone;
}

// A port that records rather than draws does not take the icon's blended pixels: the icon is
// composed in a world over what lies under it (and the button's fill), then copied in.
void plotthroughworld(const spot& s, const Rect& r, SInt16 transform, IconFamily* icon) {
  drawthroughworld(r, srcCopy, [&](GrafPtr port) {
    CopyBits(GetPortBitMapForCopyBits(port), GetPortBitMapForCopyBits(CurrentPort()), &r, &r, srcCopy, nullptr);
    if (showfill(s)) {
      PenPat(&fillpat(s));
      setspotforeback(s, colourkind::fill, fillfore(s), fillback(s));
      PaintRect(&r);
      PenNormal();
    }
    PlotIconRef(&r, kAlignAbsoluteCenter, transform, icon);
  });
}

}  // namespace

void drawicnsbtn(spot* s, ConstStr255Param name, IconFamily* icon) {
  if (!s) return;
  GrafPtr port = CurrentPort();
  const SInt16 font = port ? port->txFont : 0, size = port ? port->txSize : 0;
  const Style face = port ? port->txFace : Style(normal);
  FontInfo info{};
  Rect r;
  SInt16 gap = 0;
  if (name) {
    TextFont(s->textfont);
    TextSize(s->textsize);
    TextFace(Style(textstyle(*s)));
    GetFontInfo(&info);
    calcicnsrect(s, &info, &r, &gap, icon);
  } else {
    calcicnsrect(s, nullptr, &r, nullptr, icon);
  }
  // A button too small for an icon gives an empty rectangle: the icon is skipped, the name still
  // drawn.
  if (r.right > r.left && r.bottom > r.top) {
    if (portrecords(port)) plotthroughworld(*s, r, transformfor(*s), icon);
    else PlotIconRef(&r, kAlignAbsoluteCenter, transformfor(*s), icon);
  }
  SInt16 x = 0, y = 0, w = 0;
  if (name) {
    w = StringWidth(name);
    const SInt16 hc = SInt16((s->rect.left + s->rect.right) >> 1);
    // With the button from 10 to 110 and a name 40 wide, x is 14 for -2, 66 for -1 and 40 when
    // centred.
    x = textalign(*s) == -2 ? SInt16(s->rect.left + 4) : textalign(*s) == -1 ? SInt16(s->rect.right - w - 4) : SInt16(hc - w / 2);
    // The baseline leaves the gap, the descent and one pixel below it: bottom 100, gap 17 and
    // descent 4 give 78.
    y = SInt16(s->rect.bottom - gap - info.descent - 1);
    MoveTo(x, y);
    DrawString(name);
    TextFont(font);
    TextSize(size);
    TextFace(face);
  }
  iconpoparrow(*s);
  if (name && (s->flags & spotflagdisabled) && shallowdrawing())
    grayname(Rect{SInt16(y - info.ascent - 2), SInt16(x - 2), SInt16(y + info.descent + 2), SInt16(x + w + 2)});
  PenNormal();
}
