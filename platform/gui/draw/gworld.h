// Offscreen graphics worlds: ports over pixel maps of 1, 8, 16 or 32 bits that this layer
// allocates (or that wrap a caller's buffer), with their colour tables, resizing, locking and
// the current world.
//
// A world is a port (GWorldPtr is a GrafPtr) whose pixel map starts white and whose portRect
// and visible region are its bounds. Indexed worlds take a copy of the colour table given, or
// the standard table of their depth; direct worlds have none. Pixels never move, so
// locking only counts; LockPixels answers false for a world whose pixels are gone.
#pragma once

#include "platform/gui/draw/port.h"

using GWorldPtr = GrafPtr;
using QDErr = OSErr;
using GWorldFlags = UInt32;

// A graphics device: the pixel map of a screen. Worlds made on a device with noNewDevice
// share its colour table; the screens themselves come from platform/gui/screens.h.
struct GDevice;
using GDPtr = GDevice*;
using GDHandle = GDevice**;
struct GDevice {
  PixMapHandle gdPMap;
  Rect gdRect;
  GDHandle gdNextGD;  // the next screen, null after the last
};

enum : GWorldFlags {
  pixPurge = 1u << 0,
  noNewDevice = 1u << 1,
  useTempMem = 1u << 2,
  keepLocal = 1u << 3,
  pixelsPurgeable = 1u << 6,
  pixelsLocked = 1u << 7,
  kNativeEndianPixMap = 1u << 8,
  mapPix = 1u << 16,
  newDepth = 1u << 17,
  alignPix = 1u << 18,
  newRowBytes = 1u << 19,
  reallocPix = 1u << 20,
  clipPix = 1u << 28,
  stretchPix = 1u << 29,
  ditherPix = 1u << 30,
  gwFlagErr = 1u << 31,
};

enum : OSErr { cDepthErr = -157 };

// Depth 0 takes the device's depth (the main screen's without a device). Depths other than 1, 2, 4, 8, 16 and
// 32 give cDepthErr, an empty or oversized rectangle paramErr, a shortage memFullErr.
QDErr NewGWorld(GWorldPtr* world, SInt16 pixelDepth, const Rect* bounds, CTabHandle table, GDHandle device,
                GWorldFlags flags);
// A world over the caller's pixels (kept by the caller, who must outlive the world).
QDErr NewGWorldFromPtr(GWorldPtr* world, SInt16 pixelDepth, const Rect* bounds, CTabHandle table, GDHandle device,
                       GWorldFlags flags, Ptr buffer, SInt32 rowBytes);
// Re-makes the world for a new depth, bounds or table. The pixels that both old and new bounds
// share keep their place (stretchPix: the old image is scaled into the new bounds); new pixels
// are white. Answers the flags of what changed (reallocPix, newDepth, ...) or gwFlagErr with
// the world unchanged. The world reference stays the same.
GWorldFlags UpdateGWorld(GWorldPtr* world, SInt16 pixelDepth, const Rect* bounds, CTabHandle table, GDHandle device,
                         GWorldFlags flags);
void DisposeGWorld(GWorldPtr world);

PixMapHandle GetGWorldPixMap(GWorldPtr world);
Boolean LockPixels(PixMapHandle pm);
void UnlockPixels(PixMapHandle pm);
Ptr GetPixBaseAddr(PixMapHandle pm);
SInt32 GetPixRowBytes(PixMapHandle pm);  // masked with kRowBytesMask
SInt16 GetPixDepth(PixMapHandle pm);
GWorldFlags GetPixelsState(PixMapHandle pm);

// The current port and device (GetGDevice's until SetGWorld names another); SetGWorld makes
// the world current.
void GetGWorld(CGrafPtr* port, GDHandle* device);
void SetGWorld(CGrafPtr port, GDHandle device);
