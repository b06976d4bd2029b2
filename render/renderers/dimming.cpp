// The one rule for objects shown dimmed: autoDim objects while their window is inactive, except
// while a card is rendered offscreen for export.
#include "render/renderers/dimming.h"
#include "render/renderers/pens.h"
#include "render/spotfields.h"
#include "shell/globals.h"

short bgShouldBeGrayed(spot* s) {
  if (!s || !(s->flags & spotflagautodim) || mainglobals.offscreenrender) return 0;
  return drawingactive() ? 0 : 1;
}
