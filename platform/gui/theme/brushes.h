// Theme brushes: the backgrounds of windows, dialogs and lists by brush number, from our own
// colour table, set as a port's background or pen colour and remembered per window.
//
// Brush  colour    use
//   1    E8E8E8    dialog background          2  F0F0F0  dialog, inactive
//   3    E8E8E8    alert background           4  F0F0F0  alert, inactive
//   5    ECECEC    modeless dialog            6  F4F4F4  modeless dialog, inactive
//   7    F4F4F4    utility window             8  F8F8F8  utility window, inactive
//   9    EEF3FB    list view sort column     10  FFFFFF  list view
//  11    FFFFFF    icon label background     12  D8D8D8  list view separator
//  13    000000    chasing arrows            14  7FA1D6  drag hilite
//  15    FFFFFF    document window           16  FFFFFF  file browser window
//  20    000000    pop-up arrow              22  808080  pop-up arrow, inactive
//  29    D0D0D0    image well                46  C4C4C4  image well, inactive metal window
//  48    FFFFDC    notification window
// At 1 and 2 bits, or on a device without colour, a brush is white when its gray level is at
// least half, else black. Numbers the table lacks change nothing.
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windows.h"

using ThemeBrush = SInt16;

enum : ThemeBrush {
  kThemeBrushDialogBackground = 1,
  kThemeBrushDocumentWindowBackground = 15,
  kThemeBrushPopupArrowActive = 20,
  kThemeBrushPopupArrowInactive = 22,
  kThemeBrushNotificationWindowBackground = 48,
};

// The brush's colour at a depth; false for a number the table lacks.
Boolean GetThemeBrushAsColor(ThemeBrush brush, SInt16 depth, Boolean isColorDevice, RGBColor* color);
// The current port's background colour becomes the brush's, its background pattern white.
void SetThemeBackground(ThemeBrush brush, SInt16 depth, Boolean isColorDevice);
// The current port's pen draws in the brush's colour: solid pattern, copy mode.
void SetThemePen(ThemeBrush brush, SInt16 depth, Boolean isColorDevice);
// The brush the window's content is erased with; with update, the whole content is invalidated.
OSStatus SetThemeWindowBackground(WindowRef window, ThemeBrush brush, Boolean update);
// The window's brush, the document window's when none was set.
ThemeBrush GetThemeWindowBackground(WindowRef window);

// Backgrounds of containers: 1 tab pane, 2 placard, 3 window header, 4 list view header,
// 5 secondary group box, each lighter while inactive.
using ThemeBackgroundKind = SInt16;
using ThemeDrawState = SInt16;  // kThemeStateActive or kThemeStateInactive (themedrawing.h)
enum : ThemeBackgroundKind {
  kThemeBackgroundTabPane = 1,
  kThemeBackgroundPlacard = 2,
  kThemeBackgroundWindowHeader = 3,
  kThemeBackgroundListViewWindowHeader = 4,
  kThemeBackgroundSecondaryGroupBox = 5,
};
// The current port's background becomes the container's; paramErr for another kind.
OSStatus ApplyThemeBackground(ThemeBackgroundKind kind, const Rect* bounds, ThemeDrawState state, SInt16 depth,
                              Boolean isColorDevice);
