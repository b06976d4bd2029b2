// Window style application: carrying a window object's style, flags, rectangle and name over to
// its live platform window (attributes, kind, class, zoom states, scroll bars, place, title).
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/mactypes.h"
#include "shell/windowkinds.h"

struct wind;

// Window object flags read here.
enum : UInt32 {
  windflagclosebox = 0x1,
  windflagzoombox = 0x2,  // palettes: also the collapsed-palette rule
  windflaggrowbox = 0x4,
  windflagsidetitle = 0x10,  // palettes
  windflagpalette200 = 0x20,  // palettes: platform attribute 0x200
  windflagcentre = 0x40,
  windflagnotinmenu = 0x100,
  windflagnocollapse = 0x200,
  windflagliveresize = 0x2000,
};

// Platform window attributes.
enum : UInt32 {
  windattrclosebox = 0x1,
  windattrzoom = 0x6,
  windattrcollapsebox = 0x8,
  windattrresizable = 0x10,
  windattrsidetitlebar = 0x20,
  windattrmetal = 0x100,
  windattrpalette200 = 0x200,
  windattrhideonsuspend = 0x1000000,
  windattrinwindowmenu = 0x8000000,
  windattrliveresize = 0x10000000,
};

enum : SInt16 { windstylescrolling = 1, windstylepalette = 6, windstylecustompalette = 9, windstylemetal = 11 };

// One attribute set or cleared; the five of the style table come first, in their order.
struct windattrchange {
  UInt32 attribute = 0;
  bool set = false;
};
struct windattrchanges {
  std::array<windattrchange, 8> changes{};
  int count = 0;
};

// The attribute changes a style and flags give (metal as on platforms that have it when newer).
// Palettes' side title bar and attribute 0x200 are not among them: they need a class change.
windattrchanges windowstyleattributes(SInt16 style, UInt32 flags, bool newer);
SInt16 windowstylekind(SInt16 style);
// The final class of a style: 3, 4, 6 or (palettes) 12.
UInt32 windowstyleclass(SInt16 style);
// The collapsed-palette rule on the stored rectangle: with flag 0x2 and without 0x20, a palette
// with a side title bar (0x10) 10 pixels or less high becomes 10 wide and as high as it was wide;
// one without it 10 pixels or less wide becomes 10 high and as wide as it was high.
void collapsedpalette(UInt32 flags, Rect* r);
// The zoomed state of a scrolling window: the offscreen bounds inset by 3, below the menu bar
// and a title bar (menu-bar height + 18), within the screen's available bounds.
Rect windowstandardstate(const Rect& offscreen, SInt16 menubarheight, const Rect& available);

// Carries the entry's window object over to its live window and redraws it (unless the window is
// locked by a script).
void resetproc(wind* entry);
