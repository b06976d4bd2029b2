// Composing in a temporary world for ports that record rather than draw.
#include "render/renderers/worldcopy.h"

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "render/tempbuffer.h"
#include "shell/globals.h"

// Tells recording ports from showing ones and composes drawing offscreen, so that finished pixels
// reach the port as a single CopyBits.
bool portrecords(GrafPtr port) { return mainglobals.portdrawing || IsPortPictureBeingDefined(port); }

void drawthroughworld(const Rect& r, SInt16 mode, const std::function<void(GrafPtr port)>& compose) {
  GrafPtr port = CurrentPort();
  TempBuffer buffer{};
  // An unset main depth falls back to 32 bits.
  if (!CreateTempBuffer(mainglobals.maindepth ? mainglobals.maindepth : 32, &r, &buffer)) return;
  SetGWorld(buffer.world, nullptr);
  compose(port);
  SetGWorld(port, nullptr);
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  // CopyBits tints its pixels with the port's fore and back colours; black on white carries them
  // over unchanged.
  ForeColor(blackColor);
  BackColor(whiteColor);
  CopyBits(GetPortBitMapForCopyBits(buffer.world), GetPortBitMapForCopyBits(port), &r, &r, mode, nullptr);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  DeleteTempBuffer(&buffer);
}
