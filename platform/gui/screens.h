// Screens as graphics devices: one GDevice per screen of the window system, the primary screen
// first, with the bounds, depth (24-bit screens read as 32) and usable area of each.
//
// Devices are made on first use and follow the screens that come and go; without an application
// object there is none.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/windows.h"

GDHandle GetMainDevice();
// The main screen's rectangle in global coordinates; 1024 by 768 when no screen is known.
Rect GetMainScreenBounds();
GDHandle GetDeviceList();
GDHandle GetNextDevice(GDHandle device);
// The current device: the main one until SetGDevice names another.
GDHandle GetGDevice();
void SetGDevice(GDHandle device);
// A device of no screen (its pixel map 32 bits, empty bounds), disposed by the caller.
GDHandle NewGDevice(SInt16 refNum, SInt32 mode);
void DisposeGDevice(GDHandle device);
// The deepest screen whose bounds meet the rectangle (global coordinates), null when none does.
GDHandle GetMaxDevice(const Rect* globalRect);
// A gray between the two colours that the device shows as neither: their average at direct
// depths, the nearest entry of its table at indexed ones. False when the device cannot.
Boolean GetGray(GDHandle device, const RGBColor* backGround, RGBColor* foreGround);

// The depth check of a screen. A desktop here switches no screen's depth, so only the depth the
// screen shows passes (answering that depth as its mode); any other, or no device, gives 0. The
// flags (colour or gray) are not consulted.
SInt16 HasDepth(GDHandle device, SInt16 depth, SInt16 whichFlags, SInt16 flags);
// Switches the screen to a mode HasDepth passed: noErr for the depth it shows, paramErr otherwise.
OSErr SetDepth(GDHandle device, SInt16 mode, SInt16 whichFlags, SInt16 flags);

// The desktop: the union of every screen's bounds (global). The region is the layer's own, kept
// up to date at each call; callers read it and never dispose of it.
RgnHandle GetGrayRgn();
// The height of the desktop's top panel on the main screen, 0 without a display.
SInt16 GetMBarHeight();
// The screen's bounds without the desktop's panels.
OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* availableRect);
// The screen holding the largest part of the window's region (content or structure; the main
// screen when none holds any), and that screen's bounds.
OSStatus GetWindowGreatestAreaDevice(WindowRef window, WindowRegionCode region, GDHandle* outDevice,
                                     Rect* outDeviceRect);
