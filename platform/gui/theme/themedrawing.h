// Theme frames drawn by our own code: the edit-text and list-box frames and the focus ring, so
// that they look the same on the screen, in offscreen worlds and in recorded pictures (the brushes
// and pens are in theme/brushes).
//
// Colours (RGB, 8 bits each):
//   edit-text and list-box frames: active 8E8E8E, inactive B4B4B4, one pixel on the rectangle's
//             own edge pixels
//   focus ring: 3B99FC, two pixels just outside the rectangle or region
//   secondary group box: a frame whose top and left edges are active 9A9A9A / inactive C4C4C4
//             and whose bottom and right edges are active F6F6F6 / inactive F8F8F8
//   separator: the rectangle filled, active 9A9A9A, inactive C4C4C4
#pragma once

#include "platform/core/draw/qdtypes.h"

enum : SInt16 { kThemeStateInactive = 0, kThemeStateActive = 1 };

OSStatus DrawThemeEditTextFrame(const Rect* r, SInt16 state);
OSStatus DrawThemeListBoxFrame(const Rect* r, SInt16 state);
OSStatus DrawThemeSecondaryGroup(const Rect* r, SInt16 state);
OSStatus DrawThemeSeparator(const Rect* r, SInt16 state);
// Nothing is drawn without focus: the ring shows only where the focus is.
OSStatus DrawThemeFocusRect(const Rect* r, Boolean hasFocus);
OSStatus DrawThemeFocusRegion(RgnHandle rgn, Boolean hasFocus);
