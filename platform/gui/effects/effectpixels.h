// Row access to the 32-bit pixel maps of effect frames (shared by the built-in renderers).
#pragma once

#include <cstddef>

#include "platform/core/draw/qdtypes.h"

// The address of the pixel at local point (h, v); the caller has checked it lies in the bounds.
inline UInt32* EffectPixel(const PixMap* map, int h, int v) {
  auto* row = reinterpret_cast<UInt8*>(map->baseAddr) + std::ptrdiff_t(v - map->bounds.top) * (map->rowBytes & kRowBytesMask);
  return reinterpret_cast<UInt32*>(row) + (h - map->bounds.left);
}
