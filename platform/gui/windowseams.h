// What the engine calls of the platform's windows and controls before that layer lands: declared
// here with the signatures that layer gives them, and defined by it (tests bring
// doubles). Attributes Linux windows lack (side title bar, hide on suspend, in window menu) are
// kept on the window and read back, with no visible effect.
#pragma once

#include "platform/gui/draw/gworld.h"

struct OpaqueWindowPtr;
using WindowRef = OpaqueWindowPtr*;
struct OpaqueControlRef;
using ControlRef = OpaqueControlRef*;
using WindowAttributes = UInt32;
using WindowClass = UInt32;

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* attributes);
OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese, WindowAttributes clearThese);
OSStatus HIWindowChangeClass(WindowRef window, WindowClass windowClass);
void SetWindowKind(WindowRef window, SInt16 kind);
void SetWTitle(WindowRef window, ConstStr255Param title);
void BringToFront(WindowRef window);
GrafPtr GetWindowPort(WindowRef window);

// Zoom states in global coordinates.
OSStatus SetWindowStandardState(WindowRef window, const Rect* r);
OSStatus SetWindowUserState(WindowRef window, const Rect* r);
OSStatus SetWindowIdealUserState(WindowRef window, const Rect* r);

// Screens: the main one, the one that shows most of a window, and a screen's bounds without
// the menu bar and docks.
GDHandle GetMainDevice();
OSStatus GetWindowGreatestAreaDevice(WindowRef window, UInt16 region, GDHandle* device, Rect* bounds);
OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* bounds);

OSStatus SetThemeWindowBackground(WindowRef window, SInt16 brush, Boolean update);

void ShowControl(ControlRef control);
void HideControl(ControlRef control);
void SetControl32BitValue(ControlRef control, SInt32 value);
