// The ground a card window shows before its first drawing.
#include "render/cardground.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "render/cardgeometry.h"
#include "render/cardmargins.h"
#include "render/erasing.h"
#include "render/windowtheme.h"
#include "shell/currentwindow.h"

void drawcardground() {
  effectwindow window{};
  if (!getcurrentcardwindow(&window) || window.port->pnVis != 0) return;
  GrafPtr saved;
  GetPort(&saved);
  SetPort(window.port);
  RGBColor back;
  GetBackColor(&back);
  const Rect card{0, 0, window.cardheight, window.cardwidth};
  Rect interior;
  getinterior(&interior);
  drawcardmargins(card, interior);
  Rect shown;
  SectRect(&card, &interior, &shown);
  // The window takes the brush too: the window system fills what is not yet painted with it.
  setwindowtheme(window.entry, getdepth());
  if (window.metal)
    myEraseRect(&shown, window.entry);
  else
    EraseRect(&shown);
  RGBBackColor(&back);
  SetPort(saved);
}
