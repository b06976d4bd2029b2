// Buffered window ports: the update region and its brackets, the dirty region that drawing
// grows, flushing to the screen and the screen-update switch.
//
// What is drawn into a window's port shows on screen only when the port is flushed; what the
// window system asks to repaint (exposure) comes from the picture last flushed. Regions given
// and taken here are in the port's local coordinates.
#pragma once

#include "platform/gui/windows.h"

CGrafPtr GetWindowPort(WindowRef window);
// The window whose port this is, null for any other port.
WindowRef GetWindowFromPort(CGrafPtr port);
// Between the current port's local coordinates and global (screen) ones, over the window's
// content origin; unchanged when the current port is no window's.
void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);

// The update region: what the engine must redraw. Inval adds, Valid removes. While it is not
// empty and the window is visible, the event pull gives an update event for the window.
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);
OSStatus InvalWindowRgn(WindowRef window, RgnHandle region);
OSStatus ValidWindowRect(WindowRef window, const Rect* bounds);
OSStatus ValidWindowRgn(WindowRef window, RgnHandle region);
// BeginUpdate limits drawing to the update region and empties it; EndUpdate lifts the limit.
void BeginUpdate(WindowRef window);
void EndUpdate(WindowRef window);
// The frontmost visible window with a non-empty update region, or null.
WindowRef NextWindowToUpdate();

Boolean QDIsPortBuffered(CGrafPtr port);
Boolean QDIsPortBufferDirty(CGrafPtr port);
// Copies the dirty region into region / replaces the dirty region with it.
OSStatus QDGetDirtyRegion(CGrafPtr port, RgnHandle region);
OSStatus QDSetDirtyRegion(CGrafPtr port, RgnHandle region);
// Shows region (null: the dirty region) of the port on screen; what is shown is no longer dirty.
void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);
// What was drawn into every window and not yet flushed goes to the screen, as the window system
// does whenever the program asks for its next event.
void FlushDirtyWindows();

// Counted: flushes while any disable is outstanding are shown at the last enable.
void DisableScreenUpdates();
void EnableScreenUpdates();
