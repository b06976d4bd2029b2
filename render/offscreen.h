// The shared offscreen world: one world for the whole process, made at start-up at the screen's
// depth over the offscreen bounds (also the size limit of card windows), with a nested lock
// count, in-place resizing, re-creation at another depth and copies to the current port.
#pragma once

#include "platform/gui/draw/gworld.h"

struct offscreenrecord {
  SInt16 depth;          // 1, 8, 16 or 32
  UInt16 rowBytes;       // as the pixel map reports it, flag bits included
  SInt16 lockCount;      // outstanding locks
  Rect bounds;           // what the world was made for
  GWorldPtr world;       // null when none exists
  PixMapHandle pixMap;   // only while locked
  Ptr baseAddr;          // taken when the pixels were locked
  SInt16 locked;         // non-zero exactly while lockCount is above zero
};

// The record itself, for the depth code and for tests.
offscreenrecord& offscreen();
// The depths the shared world takes: 1, 8, 16, 32.
bool offscreendepthok(SInt32 depth);
// The pixel depth of the current graphics device (0 without one).
SInt16 currentdevicedepth();

// Creates the world at the depth (other depths than 1, 8, 16, 32 become 8); true when one exists.
Boolean CreateOffScreen(SInt32 depth);
// Disposes the world and clears the record.
void DisposeOffScreen();
GWorldPtr GetOffScreenWorld();
SInt32 GetOffScreenDepth();
SInt32 GetOffRowBytes();
SInt32 GetRB();
void GetOffScreenBounds(Rect* bounds);
// Records the bounds only; the world keeps its size.
void SetOffScreenBounds(const Rect* bounds);
// One lock more; false when there is no world to lock.
Boolean LockOffScreenGWorld();
// One lock less; answers whether the world is still locked. An unlock without a lock is ignored.
Boolean UnLockOffScreenGWorld();
// The pixel map and the first pixel while locked, null otherwise.
PixMapPtr GetOffScreenBits();
Ptr GetOffScreen_Pointer();
// Resizes the world in place; refused (true) while it is locked.
Boolean SetOffScreenSize(const Rect* r);
// Copies a rectangle of the world to the current port; false when the world cannot be locked.
Boolean OffToOnScreen(const Rect* source, const Rect* destination, SInt16 mode, RgnHandle mask);
