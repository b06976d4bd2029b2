// What the engine calls of the platform's windows and controls, in one place for the window style
// code; the zoom states and the theme window background are not in the window layer yet and are
// declared here with the signatures that layer will give them (tests bring doubles).
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"

// Zoom states in global coordinates.
OSStatus SetWindowStandardState(WindowRef window, const Rect* r);
OSStatus SetWindowUserState(WindowRef window, const Rect* r);
OSStatus SetWindowIdealUserState(WindowRef window, const Rect* r);

OSStatus SetThemeWindowBackground(WindowRef window, SInt16 brush, Boolean update);

// Modality of a window: none, application-modal (no other window of the process takes clicks).
enum : UInt32 { kWindowModalityNone = 0, kWindowModalityAppModal = 2 };
OSStatus SetWindowModality(WindowRef window, UInt32 modality, WindowRef parent);
