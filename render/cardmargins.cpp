// The strips beside a small card: one routine for the redraw and the visual effects.
#include "render/cardmargins.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"

namespace {

constexpr RGBColor kMarginGray{0xA000, 0xA000, 0xA000};
constexpr RGBColor kBlack{0, 0, 0}, kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr Pattern kMarginPattern{{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}};

// One strip in the gray, then its edge line in black on white; the port's colours come back.
void strip(const Rect& r, Point from, Point to) {
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  RGBForeColor(&kMarginGray);
  RGBBackColor(&kMarginGray);
  FillRect(&r, &kMarginPattern);
  RGBForeColor(&kBlack);
  RGBBackColor(&kWhite);
  PenState pen;
  GetPenState(&pen);
  PenNormal();
  MoveTo(from.h, from.v);
  LineTo(to.h, to.v);
  SetPenState(&pen);
  RGBForeColor(&fore);
  RGBBackColor(&back);
}

}  // namespace

void drawcardmargins(const Rect& card, const Rect& interior) {
  if (interior.right > card.right)
    strip(Rect{interior.top, SInt16(card.right + 1), interior.bottom, interior.right}, Point{0, card.right},
          Point{card.bottom, card.right});
  if (interior.bottom > card.bottom)
    strip(Rect{SInt16(card.bottom + 1), interior.left, interior.bottom, SInt16(card.right + 1)},
          Point{card.bottom, 0}, Point{card.bottom, card.right});
}
