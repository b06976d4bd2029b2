// Pictures played into a rectangle of the current port. With quartzPictures on and a deep
// offscreen buffer the picture takes the vector road, which never passes the port's own drawing
// procedures (so a filtering procedure installed on the port does not see it).
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "render/offscreen.h"
#include "render/renderers/quartzpicture.h"
#include "shell/globals.h"

short quartzdrawpict(PicHandle picture, const Rect* rect) {
  GrafPtr port = CurrentPort();
  if (!mainglobals.quartzpictures || GetOffScreenDepth() < 16 || !port) {
    DrawPicture(picture, rect);
    return 0;
  }
  const CQDProcs* procs = port->grafProcs;
  SetPortGrafProcs(port, nullptr);
  DrawPicture(picture, rect);
  SetPortGrafProcs(port, procs);
  return 0;
}
