// The current port over a caller's pixel image.
#include "shell/portbits.h"

#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"

namespace {

// Points the current port's pixel map at an image the caller holds, and reads that image back. The
// address is taken over and the pixels are not copied, so the image has to outlive the drawing.
// setportbits sets the pixel format but leaves the colour table alone; fixpixmap supplies the
// table for indexed drawing.
void indexed8(PixMap& pm) {
  pm.pixelType = 0;
  pm.pixelSize = 8;
  pm.cmpCount = 1;
  pm.cmpSize = 8;
}

}  // namespace

void setportbits(const BitMap* image, short colour) {
  GrafPtr port = CurrentPort();
  if (port == nullptr || port->ownsPixels || port->portPixMap == nullptr) return;
  PixMap& pm = **port->portPixMap;
  pm.baseAddr = image->baseAddr;
  pm.bounds = image->bounds;
  if (mainglobals.colourdrawing && colour) {
    // The mask clears the caller's flag bits before the pixel-map flag goes in; getportbits masks
    // it off again.
    pm.rowBytes = SInt16(UInt16(image->rowBytes & kRowBytesMask) | kPixMapFlag);
    indexed8(pm);
  } else {
    pm.rowBytes = SInt16(image->rowBytes & kRowBytesMask);
    pm.pixelType = 0;
    pm.pixelSize = 1;
    pm.cmpCount = 1;
    pm.cmpSize = 1;
  }
  port->portRect = image->bounds;
  if (port->visRgn != nullptr) RectRgn(port->visRgn, &image->bounds);
}

void getportbits(BitMap* image) {
  *image = BitMap{};
  GrafPtr port = CurrentPort();
  if (port == nullptr || port->portPixMap == nullptr) return;
  const PixMap& pm = **port->portPixMap;
  image->baseAddr = pm.baseAddr;
  image->rowBytes = SInt16(pm.rowBytes & kRowBytesMask);
  image->bounds = pm.bounds;
}

void fixpixmap(short flag) {
  GrafPtr port = CurrentPort();
  if (!mainglobals.colourdrawing || !flag || port == nullptr || port->portPixMap == nullptr) return;
  PixMap& pm = **port->portPixMap;
  // The port disposes its own table: it gets a copy of the program's.
  CTabHandle table = mainglobals.currentclut != nullptr ? CopyColorTable(mainglobals.currentclut) : nullptr;
  // A failed copy leaves before the port changes, so its old format and table stay usable. With no
  // current table the code goes on and pmTable ends up null.
  if (mainglobals.currentclut != nullptr && table == nullptr) return;
  indexed8(pm);
  DisposeCTable(pm.pmTable);
  pm.pmTable = table;
}
