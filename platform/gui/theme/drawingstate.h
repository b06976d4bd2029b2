// The theme drawing state of the current port: pen, fore and back colours, background pattern and
// text mode, saved and put back around drawing that the theme may change, or normalised.
#pragma once

#include "platform/gui/draw/port.h"

struct OpaqueThemeDrawingState;
using ThemeDrawingState = OpaqueThemeDrawingState*;

// A copy of the current port's state (the caller disposes it); memFullErr without one.
OSStatus GetThemeDrawingState(ThemeDrawingState* state);
// Puts the state back into the current port; with disposeNow the state is disposed too.
OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean disposeNow);
OSStatus DisposeThemeDrawingState(ThemeDrawingState state);
// Normal pen, black on white, white background pattern, text mode srcOr.
OSStatus NormalizeThemeDrawingState();
