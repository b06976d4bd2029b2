// Names and icons of classic buttons: a name alone centred on the font's ascent and descent, a
// 32 by 32 icon with the name in small type below it, or an icon-family icon; clipped to the
// button's inside, with the hilited and disabled looks.
#include <algorithm>

#include "platform/core/bigendian.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/masks.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/icons.h"
#include "render/offscreen.h"
#include "render/renderers/buttonparts.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/colouricons.h"
#include "render/renderers/iconresources.h"
#include "render/renderers/pens.h"
#include "render/renderers/spotpolygon.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "values/geometry.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"

namespace {

// A Pascal string: the length byte 8, then eight letters. The hex escape ends at the "i", which is
// no hex digit.
constexpr UInt8 kicondata[] = "\x08iconData";

struct textstate {
  SInt16 font, size;
  Style face;
};
textstate savetext() {
  GrafPtr port = CurrentPort();
  // Without a port there is nothing to read, and zeros with the plain face stand in.
  return port ? textstate{port->txFont, port->txSize, port->txFace} : textstate{0, 0, Style(normal)};
}
void restoretext(const textstate& t) {
  TextFont(t.font);
  TextSize(t.size);
  TextFace(t.face);
}

bool disabled(const spot& s) { return (s.flags & spotflagdisabled) != 0; }
bool hilited(const spot& s) { return (s.flags & spotflaghilited) != 0; }

// The caller's clip, kept for the life of the program.
RgnHandle savedclip() {
  // There is one region for all calls, so a buttoname inside another would overwrite the outer
  // one's clip.
  static RgnHandle clip = NewRgn();
  return clip;
}

void clipinside(const spot& s) {
  RgnHandle inside = nullptr;
  if (s.type == stylepolygonbutton) {
    // A polygon button clips to its polygon's region. When that cannot be had, the empty rectangle
    // below leaves an empty clip and nothing of the label shows.
    if (PolyHandle poly = spotpolygon(s)) inside = polytorgn(poly);
  }
  if (!inside) {
    inside = NewRgn();
    Rect r = s.type == stylepolygonbutton ? Rect{0, 0, 0, 0} : s.rect;
    InsetRect(&r, 1, 1);
    RectRgn(inside, &r);
  }
  // SetClip replaces the caller's clip instead of narrowing it, so while portdrawing is set the
  // drawing rectangle has to be cut in here.
  if (mainglobals.portdrawing) {
    RgnHandle area = NewRgn();
    RectRgn(area, &mainglobals.portdrawrect);
    SectRgn(inside, area, inside);
    DisposeRgn(area);
  }
  SetClip(inside);
  DisposeRgn(inside);
}

// For a button from 10 to 110 with a name 40 wide and a margin of 7, -2 starts at 17, -1 at 63,
// and any other alignment centres it at 40.
SInt16 namex(const spot& s, SInt16 hc, SInt16 w, SInt16 margin) {
  if (textalign(s) == -2) return SInt16(s.rect.left + margin);
  if (textalign(s) == -1) return SInt16(s.rect.right - w - margin);
  return SInt16(hc - w / 2);
}

// The font of names under 32 by 32 icons: the settings' word at byte 12.
SInt16 iconnamefont() {
  Handle settings = mainglobals.settings;
  // The word fills bytes 12 and 13, hence at least 14 bytes; shorter or missing settings give font
  // 0.
  return settings && GetHandleSize(settings) >= 14 ? getbe16s(*settings + 12) : 0;
}

// A 32 by 32 icon with the name below; true when the hilite is already shown.
bool drawsmallicon(spot& s, ConstStr255Param name, SInt16 vc, SInt16 hc) {
  Rect icon{SInt16(vc - 16), SInt16(hc - 16), SInt16(vc + 16), SInt16(hc + 16)};
  if (s.flags & spotflagshowname) {
    const textstate saved = savetext();
    TextFont(iconnamefont());
    TextSize(9);
    TextFace(normal);
    // Moved up by 6, the icon ends at vc + 10, just where the name's box begins.
    OffsetRect(&icon, 0, -6);
    const SInt16 w = StringWidth(name);
    const SInt16 x = namex(s, hc, w, 7), y = SInt16(vc + 19);
    MoveTo(x, y);
    DrawString(name);
    const Rect box{SInt16(vc + 10), SInt16(x - 2), SInt16(vc + 22), SInt16(x + w + 2)};
    if (disabled(s) && shallowdrawing()) {
      EraseRect(&box);
      MoveTo(x, y);
      DrawString(name);
      grayname(box);
    } else if (disabled(s)) {
      RGBForeColor(&kdisabledgray);
    }
    if (hilited(s)) InvertRect(&box);
    restoretext(saved);
  }
  // True keeps buttoname from adding hilitespotcolor on top of the colour icon.
  if (drawcolouricon(s, icon)) {
    iconpoparrow(s);
    return true;
  }
  // 32 rows of 4 bytes make 128.
  std::array<UInt8, 128> bits{}, mask{};
  geticon(iconid(s), bits.data());
  // The mask is computed before grayicon changes the bits, so it keeps the icon's full outline.
  // The last argument counts 16-bit words: 2 for 32 pixels.
  CalcMask(bits.data(), mask.data(), 4, 4, 32, 2);
  if (disabled(s) && shallowdrawing()) grayicon(bits.data());
  const Rect whole{0, 0, 32, 32};
  const BitMap maskmap{reinterpret_cast<Ptr>(mask.data()), 4, whole};
  const BitMap iconmap{reinterpret_cast<Ptr>(bits.data()), 4, whole};
  const BitMap* port = GetPortBitMapForCopyBits(CurrentPort());
  // The mask first clears the icon's shape to the background, then the bits are laid over it; the
  // other order would wipe out the icon.
  CopyBits(&maskmap, port, &whole, &icon, srcBic, nullptr);
  CopyBits(&iconmap, port, &whole, &icon, srcOr, nullptr);
  // A button showing its fill is not inverted here: false is returned and buttoname hilites the
  // whole button. Otherwise only the icon's shape is inverted, and true prevents a second hilite.
  const bool inverted = hilited(s) && !showfill(s);
  if (inverted) CopyBits(&maskmap, port, &whole, &icon, srcXor, nullptr);
  iconpoparrow(s);
  return inverted;
}

void drawnameonly(const spot& s, ConstStr255Param name, SInt16 vc, SInt16 hc) {
  const textstate saved = savetext();
  TextFont(s.textfont);
  TextSize(s.textsize);
  TextFace(Style(textstyle(s)));
  // Measured after the font, size and face are set, as the ascent and descent depend on them.
  FontInfo info;
  GetFontInfo(&info);
  const SInt16 a = info.ascent, d = info.descent;
  const bool arrow = s.type == stylerectbutton && (s.flags & spotflagpoparrow);
  const SInt16 m = CharWidth('m');
  // With a popup arrow the width includes a space and an arrow as wide as an "m", so that name and
  // arrow are aligned together.
  const SInt16 w = SInt16(StringWidth(name) + (arrow ? m + CharWidth(' ') : 0));
  // With ascent 12, descent 3 and a centre at 50, the baseline is 50 + 12 - 7 - 1 = 54.
  const SInt16 x = namex(s, hc, w, 7), y = SInt16(vc + a - (a + d) / 2 - 1);
  MoveTo(x, y);
  DrawString(name);
  if (arrow) {
    Point pen;
    GetPen(&pen);
    const SInt16 v = SInt16(pen.v - (2 * a) / 3 + 1);
    // The arrow stands a space after the name or ends 7 pixels before the right edge, whichever is
    // further right.
    const SInt16 h = std::max<SInt16>(SInt16(pen.h + CharWidth(' ')), SInt16(s.rect.right - m - 7));
    poparrow(v, h, m, SInt16(a / 2));
  }
  if (disabled(s) && shallowdrawing())
    grayname(Rect{SInt16(y - a - 2), SInt16(x - 2), SInt16(y + d + 2), SInt16(x + w + 2)});
  restoretext(saved);
}

// The icon family of the button: by its icon id, else the bytes of its iconData property.
IconFamily* familyicon(const spot& s, Handle icondata) {
  IconFamily* icon = nullptr;
  // buttoname looks for iconData only when the icon id is 0, so for a button with an id a failed
  // geticns ends in null and the 32 by 32 icon is tried.
  if (iconid(s) != 0 && geticns(iconid(s), &icon)) return icon;
  if (icondata && GetHandleSize(icondata) > 0)
    return GetIconRefFromIconFamilyPtr(*icondata, GetHandleSize(icondata));
  return nullptr;
}

}  // namespace

void buttoname(spot* s) {
  if (!s) return;
  Handle icondata = nullptr;
  if (iconid(*s) == 0 && s->userprops) {
    SInt16 index = 0;
    // The handle still belongs to the property list and is not disposed here.
    if (findprop(s->userprops, &index, kicondata)) icondata = recordsof<uprop>(s->userprops)[index].value;
  }
  // With neither name nor icon, only the hilite is left to draw.
  if (!(s->flags & spotflagshowname) && iconid(*s) == 0 && !icondata) {
    if (hilited(*s)) hilitespotcolor(s);
    return;
  }
  PenNormal();
  setspotforeback(*s, colourkind::text, 255, 0);
  // Has to follow setspotforeback, which would replace the gray. Shallow drawing gets its
  // checkerboard after the label is drawn instead.
  if (disabled(*s) && !shallowdrawing()) RGBForeColor(&kdisabledgray);

  // Saved before clipinside replaces it; each exit below has to put it back.
  GetClip(savedclip());
  clipinside(*s);
  Str255 name{0};
  // The name's handle holds its bytes alone.
  if ((s->flags & spotflagshowname) && s->name) {
    // A negative size would turn into a huge length as size_t, so it is raised to 0.
    SetPascal(name, std::string_view(*s->name, size_t(std::max<Size>(0, GetHandleSize(s->name)))));
  }
  const SInt16 vc = SInt16((s->rect.top + s->rect.bottom) >> 1), hc = SInt16((s->rect.left + s->rect.right) >> 1);

  // Cleared before any icon is tried and set again only once a family icon has been drawn.
  s->display[displayoptions] &= UInt8(~optionfamilyicon);
  if (iconid(*s) != 0 || icondata) {
    if (IconFamily* icon = familyicon(*s, icondata)) {
      drawicnsbtn(s, name[0] ? name : nullptr, icon);
      s->display[displayoptions] |= optionfamilyicon;
      ReleaseIconRef(icon);
      SetClip(savedclip());
      return;
    }
    if (drawsmallicon(*s, name, vc, hc)) {
      SetClip(savedclip());
      return;
    }
  } else {
    drawnameonly(*s, name, vc, hc);
  }
  // The clip goes back first, so the hilite is drawn under the caller's clip and not the label's.
  SetClip(savedclip());
  if (hilited(*s)) hilitespotcolor(s);
}

void hilitespotcolor(spot* s) {
  if (!s) return;
  const SInt16 index = mainglobals.current.hilitecolor;
  // The stored index is one too high, so 0 means no hilite colour and 5 picks entry 4 of the
  // colour table.
  const bool coloured = mainglobals.colourdrawing && index > 0;
  RGBColor before{};
  GrafPtr port = CurrentPort();
  if (coloured && port) {
    before = port->rgbHiliteColor;
    // The fill has to be the back colour, because hilite mode swaps pixels of that colour and
    // leaves others, such as the text, alone.
    const RGBColor back = ColorOfIndex(mainglobals.currentclut, fillback(*s));
    const RGBColor colour = ColorOfIndex(mainglobals.currentclut, index - 1);
    RGBBackColor(&back);
    HiliteColor(&colour);
  }
  // The hilite mode swaps the back colour for the hilite colour; plain inversion without one.
  const auto invert = [coloured](auto paint, auto flip) {
    if (!coloured) return flip();
    PenState pen;
    GetPenState(&pen);
    PenMode(hilite);
    paint();
    SetPenState(&pen);
  };
  // Styles other than these two get no hilite here.
  if (s->type == stylerectbutton) {
    Rect r = s->rect;
    InsetRect(&r, 1, 1);
    invert([&] { PaintRect(&r); }, [&] { InvertRect(&r); });
  } else if (s->type == stylepolygonbutton) {
    if (PolyHandle poly = spotpolygon(*s)) invert([&] { PaintPoly(poly); }, [&] { InvertPoly(poly); });
  }
  if (coloured && port) HiliteColor(&before);
}
