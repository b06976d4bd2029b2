// Window modality: an application-modal window takes every click of the process while it shows.
#pragma once

#include "platform/gui/windows.h"

// Modality of a window: none, application-modal (no other window of the process takes clicks).
enum : UInt32 { kWindowModalityNone = 0, kWindowModalityAppModal = 2 };
OSStatus SetWindowModality(WindowRef window, UInt32 modality, WindowRef parent);
