// Big-endian reading and writing of the numbers in packed forms and in the store file.
#pragma once

#include "platform/core/mactypes.h"

inline UInt16 getbe16(const void* at) {
  const auto* p = static_cast<const UInt8*>(at);
  return UInt16((UInt16(p[0]) << 8) | p[1]);
}

inline UInt32 getbe32(const void* at) {
  const auto* p = static_cast<const UInt8*>(at);
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

inline SInt16 getbe16s(const void* at) { return SInt16(getbe16(at)); }
inline SInt32 getbe32s(const void* at) { return SInt32(getbe32(at)); }

inline void putbe16(void* at, UInt16 value) {
  auto* p = static_cast<UInt8*>(at);
  p[0] = UInt8(value >> 8);
  p[1] = UInt8(value);
}

inline void putbe32(void* at, UInt32 value) {
  auto* p = static_cast<UInt8*>(at);
  p[0] = UInt8(value >> 24);
  p[1] = UInt8(value >> 16);
  p[2] = UInt8(value >> 8);
  p[3] = UInt8(value);
}
