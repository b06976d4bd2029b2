// Dimming a rectangle: a gray added over it on colour screens, a checkerboard of white otherwise.
#include "platform/gui/draw/gworld.h"
#include "render/renderers/grayout.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"

namespace {

// The rectangle in global coordinates; a port of no window stands at the origin.
Rect toglobal(const Rect& r) {
  Point topleft{r.top, r.left}, botright{r.bottom, r.right};
  LocalToGlobal(&topleft);
  LocalToGlobal(&botright);
  return Rect{topleft.v, topleft.h, botright.v, botright.h};
}

bool addgray(const Rect& r) {
  const Rect global = toglobal(r);
  GDHandle device = GetMaxDevice(&global);
  RGBColor back{0xFFFF, 0xFFFF, 0xFFFF}, fore{0, 0, 0};
  if (!GetGray(device, &back, &fore)) return false;
  RGBColor savedfore, savedback;
  GetForeColor(&savedfore);
  GetBackColor(&savedback);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  PenMode(addMax);
  Pattern black;
  PenPat(GetQDGlobalsBlack(&black));
  PaintRect(&r);
  RGBForeColor(&savedfore);
  RGBBackColor(&savedback);
  return true;
}

}  // namespace

void GrayOutBox(const Rect* r) {
  if (!r) return;
  PenState saved;
  GetPenState(&saved);
  if (!addgray(*r)) {
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    PenMode(notPatBic);
    PaintRect(r);
  }
  SetPenState(&saved);
}
