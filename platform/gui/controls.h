// Controls of a window: the root control and scroll bars, each a live widget over the content.
//
// Bounds are in content coordinates (0, 0 is the content's top-left, whatever the port's
// origin). Values are 32-bit; the value stays within minimum and maximum. A reference that is no
// longer a live control answers as no control.
#pragma once

#include "platform/gui/windows.h"

struct OpaqueControlRef;
using ControlRef = OpaqueControlRef*;
using ControlActionUPP = void (*)(ControlRef control, SInt16 part);

enum : OSErr { errRootAlreadyExists = -30589, errControlIsNotEmbedder = -30590, errNoRootControl = -30600 };

OSErr CreateRootControl(WindowRef window, ControlRef* outControl);
OSErr GetRootControl(WindowRef window, ControlRef* outControl);
// A vertical bar when taller than wide, else horizontal; visible when its window is.
OSStatus CreateScrollBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                                SInt32 viewSize, Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl);
void DisposeControl(ControlRef control);
Boolean IsValidControlHandle(ControlRef control);
WindowRef GetControlOwner(ControlRef control);

void SetControl32BitValue(ControlRef control, SInt32 value);
SInt32 GetControl32BitValue(ControlRef control);
void SetControl32BitMinimum(ControlRef control, SInt32 minimum);
SInt32 GetControl32BitMinimum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, SInt32 maximum);
SInt32 GetControl32BitMaximum(ControlRef control);
void SetControlViewSize(ControlRef control, SInt32 viewSize);
SInt32 GetControlViewSize(ControlRef control);

void ShowControl(ControlRef control);
void HideControl(ControlRef control);
Boolean IsControlVisible(ControlRef control);
OSErr ActivateControl(ControlRef control);
OSErr DeactivateControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
void MoveControl(ControlRef control, SInt16 h, SInt16 v);
void SizeControl(ControlRef control, SInt16 width, SInt16 height);
Rect* GetControlBounds(ControlRef control, Rect* bounds);

// Inside the platform layer: every control of a window goes with it.
void DisposeWindowControls(WindowRef window);
