// The flags of a window object: where each lives in its flags word, for the window-flag setter and
// the window branch of the flag groups.
#pragma once

#include "platform/gui/windows.h"
#include "store/objread.h"

namespace windowflagtoken {
inline constexpr SInt16 closebox = 4068, zoombox = 4316, resizable = 4228, draggable = 4102, autocenter = 4034,
                        showinvisibles = 4252, inwindowmenu = 4149, collapsible = 4073, liveresize = 4163,
                        dolimitwindow = 4091, shadow = 4246, localopacity = 4165, lockrecent = 4172,
                        dontidlecontrols = 4094, autodim = 4037, visible = 4308, modified = 4184, collapsed = 4072;
}

struct windowflag {
  SInt16 token;
  UInt32 bit;    // 0: kept by the system window, not in the word
  bool inverse;  // reads true while the bit is clear, so that a new window has it
};

// The flag of a token; null for visible and any token that is no window flag.
const windowflag* windowflagof(SInt16 token);

// The descriptor's system window while it is open, else null.
inline WindowRef openwindowof(const objread& d) {
  const WindowRef w = d.location.window;
  return w != nullptr && IsValidWindowPtr(w) ? w : nullptr;
}

// Fills the window branch of the flag groups (its live work reaches window management, so the
// engine's start fills it rather than every user of the flag groups).
void installwindowflagbranch();
