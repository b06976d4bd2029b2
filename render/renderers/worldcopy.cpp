// Composing in a temporary world for ports that record rather than draw.
#include "render/renderers/worldcopy.h"

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "render/tempbuffer.h"
#include "shell/globals.h"

void drawthroughworld(const Rect& r, SInt16 mode, const std::function<void(GrafPtr port)>& compose) {
  GrafPtr port = CurrentPort();
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, mainglobals.maindepth ? mainglobals.maindepth : 32, &r, currentdrawingclut(), nullptr, 0) !=
          noErr ||
      !world)
    return;
  if (LockPixels(GetGWorldPixMap(world))) {
    SetGWorld(world, nullptr);
    compose(port);
    SetGWorld(port, nullptr);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    ForeColor(blackColor);
    BackColor(whiteColor);
    CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &r, &r, mode, nullptr);
    RGBForeColor(&fore);
    RGBBackColor(&back);
    UnlockPixels(GetGWorldPixMap(world));
  }
  DisposeGWorld(world);
}
