// The image-well probe: an empty well drawn in a white offscreen world, its centre pixel read.
#include "render/imagewellprobe.h"

#include <cstring>

#include "platform/gui/controls.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/brushes.h"
#include "render/tempbuffer.h"
#include "render/themestate.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "values/osprobes.h"

namespace {

constexpr Rect kFrame{0, 0, 64, 64};
constexpr SInt16 kDepth = 16;
constexpr ThemeBrush kWellBrush = 29;
constexpr UInt16 kWhite16 = 0x7FFF;  // all three 5-bit components full

// Reads the pixel in row 32, column 32 of a 16-bit world, two bytes to a pixel. With 128 bytes to
// a row that is offset 4096 + 64 = 4160. No base address counts as not white.
bool centrewhite(GWorldPtr world) {
  PixMapHandle pixels = GetGWorldPixMap(world);
  const Ptr base = GetPixBaseAddr(pixels);
  if (!base) return false;
  UInt16 pixel = 0;
  std::memcpy(&pixel, base + 32 * GetPixRowBytes(pixels) + 32 * sizeof pixel, sizeof pixel);
  // The mask drops the top bit, which holds no colour, so 0x7FFF and 0xFFFF are both white.
  return (pixel & kWhite16) == kWhite16;
}

short probe() {
  WindowRef window = mainglobals.current.window;
  if (!window) return 0;
  TempBuffer buffer{};
  if (!CreateTempBuffer(kDepth, &kFrame, &buffer)) return 0;
  CGrafPtr savedport = nullptr;
  GDHandle saveddevice = nullptr;
  // The port and device are kept so that they can be put back before the buffer, which is current
  // until then, is deleted.
  GetGWorld(&savedport, &saveddevice);
  SetGWorld(buffer.world, nullptr);
  HidePen();
  short broken = 0;
  {
    const themestate state(false);
    SetThemeBackground(kThemeBrushDocumentWindowBackground, kDepth, true);
    // This changes the real window's background, which is set again from the card's own theme
    // after the test.
    SetThemeWindowBackground(window, kThemeBrushDocumentWindowBackground, false);
    EraseRect(&kFrame);
    ControlRef well = nullptr;
    // The well belongs to the real window while the buffer is the current port. If it cannot be
    // made, broken stays 0.
    if (CreateImageWellControl(window, &kFrame, nullptr, &well) == noErr && well) {
      ShowControl(well);
      Draw1Control(well);
      HideControl(well);
      DisposeControl(well);
      // The well is gone by now, but its pixels remain in the buffer.
      broken = centrewhite(buffer.world) ? 1 : 0;
    }
  }
  SetThemeWindowBackground(window, getheme(&mainglobals.current), false);
  SetGWorld(savedport, saveddevice);
  DeleteTempBuffer(&buffer);
  ShowPen();
  return broken;
}

}  // namespace

short imagewellisbroken() {
  static bool tested = false;
  static short broken = 0;
  if (tested) return broken;
  // Set before the probe runs, so a call made during the probe returns 0 instead of starting
  // another. A probe that could not be made is not tried again.
  tested = true;
  if (RunningOnCarbonXdotfour()) broken = probe();
  return broken;
}

void drawwellbackground(const spot* s, const Rect& area, GrafPtr port) {
  // The icon is tested first, so a well with content never sets off the probe.
  if (iconid(*s) != 0 || !imagewellisbroken()) return;
  Rect r = area;
  // An area of 0 to 64 both ways becomes 11 to 55 down and 8 to 57 across. One only 18 high would
  // run from 11 to 9 and is left unpainted.
  InsetRect(&r, 8, 8);
  r.top = SInt16(r.top + 3);
  r.bottom = SInt16(r.bottom - 1);
  r.right = SInt16(r.right + 1);
  if (EmptyRect(&r)) return;
  SetThemePen(kWellBrush, GetPixDepth(GetPortPixMap(port)), true);
  PaintRoundRect(&r, 8, 8);
}
