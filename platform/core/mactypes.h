// Basic types shared by the platform layer and the engine: handles, strings, geometry, codes.
#pragma once

#include <cstdint>

using SInt8 = std::int8_t;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;
using SInt64 = std::int64_t;
using UInt64 = std::uint64_t;

using OSErr = SInt16;
using OSStatus = SInt32;
using OSType = UInt32;
using ResType = OSType;
using Boolean = unsigned char;

// Block sizes and offsets; the stored formats never need more than 31 bits.
using Size = long;

using Ptr = char*;
using Handle = Ptr*;

// A length byte followed by up to 255 bytes of Mac Roman text.
using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using Str31 = unsigned char[32];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

struct Point {
  SInt16 v;
  SInt16 h;
};

struct Rect {
  SInt16 top;
  SInt16 left;
  SInt16 bottom;
  SInt16 right;
};

struct RGBColor {
  UInt16 red;
  UInt16 green;
  UInt16 blue;
};

// Four-character codes written as in the Mac sources: fourcc("STR#").
constexpr OSType fourcc(const char (&code)[5]) {
  return (OSType(UInt8(code[0])) << 24) | (OSType(UInt8(code[1])) << 16) | (OSType(UInt8(code[2])) << 8) |
         OSType(UInt8(code[3]));
}

// Result codes of the platform calls.
enum : OSErr {
  noErr = 0,
  unimpErr = -4,  // the operation is not present
  paramErr = -50,
  dirFulErr = -33,
  dskFulErr = -34,
  nsvErr = -35,
  ioErr = -36,
  bdNamErr = -37,
  fnOpnErr = -38,
  eofErr = -39,
  posErr = -40,
  tmfoErr = -42,
  fnfErr = -43,
  wPrErr = -44,
  fLckdErr = -45,
  vLckdErr = -46,
  fBsyErr = -47,
  dupFNErr = -48,
  opWrErr = -49,
  volOffLinErr = -53,
  permErr = -54,
  wrPermErr = -61,
  dirNFErr = -120,
  memFullErr = -108,
  nilHandleErr = -109,
  memWZErr = -111,
  resNotFound = -192,
  resFNotFound = -193,
  addResFailed = -194,
  rmvResFailed = -196,
  resAttrErr = -198,
  mapReadErr = -199,
  errFSBadFSRef = -1401,
};
