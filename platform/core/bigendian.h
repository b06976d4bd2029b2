// Big-endian numbers in packed forms: stored files, resources, clipboard flavors.
//
// Readers take a pointer (or a byte view and an offset) that the caller has already checked to
// hold the bytes; writers store at a pointer or append to a byte string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

inline UInt16 getbe16(const void* at) {
  const auto* p = static_cast<const UInt8*>(at);
  return UInt16((UInt16(p[0]) << 8) | p[1]);
}

inline UInt32 getbe24(const void* at) {
  const auto* p = static_cast<const UInt8*>(at);
  return (UInt32(p[0]) << 16) | (UInt32(p[1]) << 8) | UInt32(p[2]);
}

inline UInt32 getbe32(const void* at) {
  const auto* p = static_cast<const UInt8*>(at);
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

inline SInt16 getbe16s(const void* at) { return SInt16(getbe16(at)); }
inline SInt32 getbe32s(const void* at) { return SInt32(getbe32(at)); }

inline UInt16 getbe16(std::string_view bytes, std::size_t at) { return getbe16(bytes.data() + at); }
inline UInt32 getbe24(std::string_view bytes, std::size_t at) { return getbe24(bytes.data() + at); }
inline UInt32 getbe32(std::string_view bytes, std::size_t at) { return getbe32(bytes.data() + at); }

inline void putbe16(void* at, UInt16 value) {
  auto* p = static_cast<UInt8*>(at);
  p[0] = UInt8(value >> 8);
  p[1] = UInt8(value);
}

inline void putbe24(void* at, UInt32 value) {
  auto* p = static_cast<UInt8*>(at);
  p[0] = UInt8(value >> 16);
  p[1] = UInt8(value >> 8);
  p[2] = UInt8(value);
}

inline void putbe32(void* at, UInt32 value) {
  auto* p = static_cast<UInt8*>(at);
  p[0] = UInt8(value >> 24);
  p[1] = UInt8(value >> 16);
  p[2] = UInt8(value >> 8);
  p[3] = UInt8(value);
}

inline void appendbe8(std::string* out, UInt32 value) { out->push_back(char(value & 0xFF)); }

inline void appendbe16(std::string* out, UInt32 value) {
  appendbe8(out, value >> 8);
  appendbe8(out, value);
}

inline void appendbe24(std::string* out, UInt32 value) {
  appendbe8(out, value >> 16);
  appendbe16(out, value);
}

inline void appendbe32(std::string* out, UInt32 value) {
  appendbe16(out, value >> 16);
  appendbe16(out, value);
}

// The low `width` bytes (1 to 8) of the value, most significant first.
inline void appendbewidth(std::string* out, unsigned long long value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) appendbe8(out, UInt32(value >> shift));
}
