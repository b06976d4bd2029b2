// What the engine calls of the platform's windows and controls, in one place for the window style
// code.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/screens.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"

// Modality of a window: none, application-modal (no other window of the process takes clicks).
enum : UInt32 { kWindowModalityNone = 0, kWindowModalityAppModal = 2 };
OSStatus SetWindowModality(WindowRef window, UInt32 modality, WindowRef parent);
