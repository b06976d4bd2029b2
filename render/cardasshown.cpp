// The current card drawn as its window shows it (theme background, then the background's and the
// card's objects) into the current port over a rectangle, for pictures and frames made off screen.
#include "render/cardasshown.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "render/erasing.h"
#include "render/objectpasses.h"
#include "render/windowtheme.h"
#include "shell/globals.h"

PicHandle cardpicture(const Rect& rect, SInt16 depth) {
  return RecordOffscreenPicture(rect, depth, [&] { drawcardasshown(rect, depth); });
}

void drawcardasshown(const Rect& rect, SInt16 depth) {
  ClipRect(&rect);
  const SInt16 wasdrawing = mainglobals.portdrawing;
  const Rect wasrect = mainglobals.portdrawrect;
  mainglobals.portdrawing = 1;
  mainglobals.portdrawrect = rect;
  PenNormal();
  setwindowtheme(&mainglobals.current, depth);
  myEraseRect(&rect, &mainglobals.current);
  backspot(0);
  mainglobals.portdrawing = wasdrawing;
  mainglobals.portdrawrect = wasrect;
}
