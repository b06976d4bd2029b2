// Theme pens and frames drawn by our own code: brushes as solid colours, the edit-text and
// list-box frames and the focus ring, so that they look the same on the screen, in offscreen
// worlds and in recorded pictures.
//
// Colours (RGB, 8 bits each):
//   brushes   15 document window background, 1 dialog background FFFFFF / EEEEEE; 3 alert
//             background EEEEEE; 2 and 4 (inactive backgrounds) F6F6F6; any other brush 888888
//   edit-text and list-box frames: active 8E8E8E, inactive B4B4B4, one pixel on the rectangle's
//             own edge pixels
//   focus ring: 3B99FC, two pixels just outside the rectangle or region
#pragma once

#include "platform/gui/draw/qdtypes.h"

enum : SInt16 { kThemeStateInactive = 0, kThemeStateActive = 1 };

RGBColor ThemeBrushColor(SInt16 brush);
// Pen pattern black in pattern copy, fore colour the brush.
OSStatus SetThemePen(SInt16 brush, SInt16 depth, Boolean isColorDevice);
// Pen normal, black on white, text mode srcOr.
OSStatus NormalizeThemeDrawingState();
OSStatus DrawThemeEditTextFrame(const Rect* r, SInt16 state);
OSStatus DrawThemeListBoxFrame(const Rect* r, SInt16 state);
// Nothing is drawn without focus: the ring shows only where the focus is.
OSStatus DrawThemeFocusRect(const Rect* r, Boolean hasFocus);
OSStatus DrawThemeFocusRegion(RgnHandle rgn, Boolean hasFocus);
