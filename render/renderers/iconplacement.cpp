// Placing icon-family icons in buttons.
#include "render/renderers/iconplacement.h"

#include <algorithm>
#include <array>

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/icons.h"
#include "render/spotfields.h"

namespace {

// Finds the largest size an icon family offers, fits it into a button and tests points against the
// result. Drawing and testicnsbtn both take the icon's rectangle from calcicnsrect, so hits follow
// what is drawn. With the name shown the rectangle depends on the metrics of the button's font, so
// the caller has to select and measure that font first.
struct sizedmembers {
  SInt16 size;
  std::array<OSType, 7> members;  // zero-padded
};
constexpr std::array<sizedmembers, 5> ksizes{{
    {512, {fourcc("ic09")}},
    {256, {fourcc("ic08")}},
    {128, {fourcc("it32")}},
    {32, {fourcc("il32"), fourcc("icl8"), fourcc("icl4"), fourcc("ICN#")}},
    {16, {fourcc("is32"), fourcc("ics8"), fourcc("ics4"), fourcc("ics#"), fourcc("icm8"), fourcc("icm4"), fourcc("icm#")}},
}};

}  // namespace

SInt16 iconfamilysize(IconFamily* icon) {
  if (!IsValidIconRef(icon)) return 32;
  // Sizes run from large to small and the first member present decides: a family with ic08 and
  // it32 counts as 256.
  for (const sizedmembers& s : ksizes)
    for (OSType m : s.members)
      if (m && IsDataAvailableInIconRef(m, icon)) return s.size;
  return 32;
}

void calcicnsrect(const spot* s, const FontInfo* font, Rect* iconrect, SInt16* gap, IconFamily* icon) {
  const SInt32 width = SInt32(s->rect.right) - s->rect.left, height = SInt32(s->rect.bottom) - s->rect.top;
  const SInt32 best = iconfamilysize(icon);
  Rect r{0, 0, 0, 0};
  SInt32 third = 0;
  if (!font) {
    // A 100 by 60 button and a best size of 128 give a side of 52, set 24 in from the left and 4
    // from the top.
    const SInt32 side = std::max<SInt32>(0, std::min({best, width - 8, height - 8}));
    if (side > 0) {
      r.top = SInt16(s->rect.top + ((height - side) >> 1));
      r.left = SInt16(s->rect.left + ((width - side) >> 1));
      r.bottom = SInt16(r.top + side);
      r.right = SInt16(r.left + side);
    }
  } else {
    const SInt32 text = SInt32(font->ascent) + font->descent;
    const SInt32 side = std::min({best, std::max<SInt32>(0, width - 8), std::max<SInt32>(0, height - (text + 16))});
    if (side > 0) {
      // Height 100, text 16 and side 32 leave 52: the third is 17 and the icon's top lies 21 down.
      third = std::max<SInt32>(0, height - (text + side)) / 3;
      r.top = SInt16(s->rect.top + third + 4);
      r.left = SInt16(s->rect.left + ((width - side) >> 1));
      r.bottom = SInt16(r.top + side);
      r.right = SInt16(r.left + side);
    }
  }
  if (iconrect) *iconrect = r;
  if (gap) *gap = SInt16(third);
}

SInt16 testicnsbtn(IconFamily* icon, const spot* s, Point pt) {
  if (!icon || !s) return 0;
  Rect r;
  if ((s->flags & spotflagshowname) && s->name && GetHandleSize(s->name) > 0) {
    GrafPtr port = CurrentPort();
    const SInt16 font = port ? port->txFont : 0, size = port ? port->txSize : 0;
    const Style face = port ? port->txFace : Style(normal);
    TextFont(s->textfont);
    TextSize(s->textsize);
    TextFace(Style(textstyle(*s)));
    FontInfo info;
    GetFontInfo(&info);
    // The button's font is needed only for measuring, so the port's own goes back before the hit
    // test.
    TextFont(font);
    TextSize(size);
    TextFace(face);
    calcicnsrect(s, &info, &r, nullptr, icon);
  } else {
    calcicnsrect(s, nullptr, &r, nullptr, icon);
  }
  return IconRefContainsPoint(&pt, &r, kAlignAbsoluteCenter, icon) ? 1 : 0;
}
