// Where events come from: the windows' input turned into handler events and event records.
// Inside the platform layer only.
#pragma once

#include "platform/gui/windows.h"

// Watches the input of the window's native window, and the application's leaving and returning.
void WatchWindowInput(WindowRef window);
// A key reaching the focus widget: the one the window's watch just took goes no further; one an
// input method hands the widget itself (a key it passes on after composing) is taken as the
// window's own keys are.
class QKeyEvent;
void TakeForwardedKey(QKeyEvent* event);
// What the window system tells a window's widget.
void NoteWindowActivation(WindowRef window, bool active);
void NoteWindowCollapse(WindowRef window, bool collapsed);
void NoteWindowPlaced(WindowRef window, int left, int top, int width, int height);
// The user moved or resized the frame to this content rectangle (global): handlers hear a resize
// as it happens, and the engine gets it as a grow or drag gesture.
void NoteFramePlaced(WindowRef window, const Rect& placed);
// Gives the window's handlers a bounds event (changing or changed) with its new content
// rectangle and how it changed.
void SendBoundsEvent(WindowRef window, UInt32 kind, const Rect& bounds, UInt32 attributes);
// The engine's modifier bits of the toolkit's keyboard modifiers.
UInt16 MacModifiersOfQt(unsigned qtModifiers);
// The button as last reported, without running pending events.
bool ButtonHeld();
