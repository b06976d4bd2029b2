// The picture format: its opcodes and their data lengths, PackBits, and regions in their packed form.
//
// A picture is a block of big-endian bytes:
//   0   u16   picSize   the size of the block, low 16 bits only (readers go by the block's size)
//   2   Rect  picFrame  top, left, bottom, right: the frame the picture was recorded in
//   10  the opcodes, each followed by its data, to the end opcode 0x00FF.
// Version 1 (first opcode bytes 11 01): one-byte opcodes, data not aligned.
// Version 2 (first bytes 0011 02FF): two-byte opcodes; each opcode starts at an even offset, so
// data of odd length is followed by one pad byte. Version 2 pictures go on with the header
// opcode 0C00 and 24 bytes: i16 -2, i16 0, Fixed hRes, Fixed vRes (72.0), Rect source (the
// frame), u32 0.
//
// Data of each opcode (Point = i16 v, i16 h; Rect = i16 top, left, bottom, right; Color = u16
// red, green, blue; Pattern = 8 bytes):
//   0000 none                         0001 clip: region       0002 back pattern
//   0003 i16 text font                0004 u8 text face       0005 i16 text mode
//   0006 Fixed space extra            0007 Point pen size     0008 i16 pen mode
//   0009 pen pattern                  000A fill pattern       000B Point oval size
//   000C i16 dh, i16 dv: origin moved 000D i16 text size     000E, 000F u32 old fore, back colour
//   0010 Point numer, Point denom     0011 version: 1 byte (v1), 02FF (v2)
//   0012-0014 back, pen, fill pixel pattern: i16 type, 8-byte pattern, then for type 1 a pixel
//        map, colour table and pixel data as in the bits opcodes, for type 2 a Color
//   0015 i16 pen fraction             0016 i16 character extra
//   001A, 001B, 001D, 001F Color: fore, back, hilite, operation colour   001C, 001E none
//   0020 Point from, Point to: line   0021 Point to: line from the pen   0022 Point from, i8 dh, dv
//   0023 i8 dh, dv                    0028 Point, u8 count, text: text at a point
//   0029 u8 dh, u8 count, text        002A u8 dv, count, text           002B u8 dh, u8 dv, count, text
//   002C u16 length, i16 font, name   002D, 002E u16 length, data
//   0030-0034 Rect: frame, paint, erase, invert, fill a rectangle; 0038-003C the same verbs on the
//        last rectangle (the one shared by rectangles, round rectangles, ovals and arcs)
//   0040-0044, 0048-004C round rectangles (oval size from 000B); 0050-0054, 0058-005C ovals
//   0060-0064 Rect, i16 start, i16 arc angle; 0068-006C angles only (last rectangle)
//   0070-0074 polygon: u16 size (10 + 4 n), Rect bounds, n Points; 0078-007C the last polygon
//   0080-0084 region; 0088-008C the last region
//   0090 bits, 0091 bits with a mask region, 0098, 0099 the same packed (below)
//   009A, 009B direct bits: u32 0x000000FF, then as 0098, 0099 without a colour table
//   00A0 u16 kind: short comment      00A1 u16 kind, u16 size, data: long comment
//   00FF end of the picture
// Reserved opcodes are skipped by their lengths: 0017-0019, 003D-003F, 004D-004F, 005D-005F,
// 007D-007F, 008D-008F, 00B0-00CF and 8000-80FF have none; 0024-0027, 002F, 0092-0097,
// 009C-009F and 00A2-00AF carry a u16 length; 0035-0037, 0045-0047, 0055-0057 eight bytes,
// 0065-0067 twelve, 006D-006F four; 0075-0077 and 0085-0087 a polygon or region; 00D0-00FE and
// 8100-FFFF a u32 length; 0100-7FFF twice their high byte (0C00 so has 24).
//
// Regions: u16 size, Rect bounds; above 10 bytes, lines of {i16 v, i16 h..., 7FFF} ended by
// 7FFF, each line listing the h values where inside and outside swap relative to the rows above
// (the rows from v down to the next line share them).
//
// Bits (0090, 0091, 0098, 0099): u16 rowBytes, Rect bounds; when rowBytes has bit 15, a pixel
// map follows: i16 version, i16 packType, u32 packSize, Fixed hRes, vRes, i16 pixelType,
// pixelSize, cmpCount, cmpSize, u32 planeBytes, u32 table, u32 reserved, and (not for direct
// bits) a colour table: u32 seed, u16 flags (bit 15: entry i is pixel value i), i16 size
// (entries - 1), entries {i16 value, Color}. Then Rect source, Rect destination, i16 mode, the
// mask region (0091, 0099, 009B), and the pixel rows top to bottom. Rows of fewer than 8 bytes,
// and all rows of 0090 and 0091, are stored as they are. Other rows start with their byte count
// (u8 when rowBytes is 250 or less, else u16) and are PackBits runs: n 0-127: n + 1 literal
// units; n -1 to -127: the next unit 1 - n times; -128: nothing. A unit is a byte, except for
// 16-bit pixels (pack type 3) where it is a pixel word. 32-bit pixels: pack type 1 rows as
// they are, 2 three bytes (r, g, b) a pixel without count, 0 and 4 PackBits over the row split
// into planes (alpha first when cmpCount is 4, then red, green, blue). Indexed pixels hold
// colour-table values; 16-bit pixels are x1r5g5b5 words.
#pragma once

#include "platform/core/draw/regiondata.h"

#include <cstddef>
#include <string>

namespace pictformat {

enum : UInt16 {
  opNop = 0x0000,
  opClip = 0x0001,
  opBkPat = 0x0002,
  opTxFont = 0x0003,
  opTxFace = 0x0004,
  opTxMode = 0x0005,
  opSpExtra = 0x0006,
  opPnSize = 0x0007,
  opPnMode = 0x0008,
  opPnPat = 0x0009,
  opFillPat = 0x000A,
  opOvSize = 0x000B,
  opOrigin = 0x000C,
  opTxSize = 0x000D,
  opFgColor = 0x000E,
  opBkColor = 0x000F,
  opTxRatio = 0x0010,
  opVersion = 0x0011,
  opBkPixPat = 0x0012,
  opPnPixPat = 0x0013,
  opFillPixPat = 0x0014,
  opPnLocHFrac = 0x0015,
  opChExtra = 0x0016,
  opRGBFgCol = 0x001A,
  opRGBBkCol = 0x001B,
  opHiliteMode = 0x001C,
  opHiliteColor = 0x001D,
  opDefHilite = 0x001E,
  opOpColor = 0x001F,
  opLine = 0x0020,
  opLineFrom = 0x0021,
  opShortLine = 0x0022,
  opShortLineFrom = 0x0023,
  opLongText = 0x0028,
  opDHText = 0x0029,
  opDVText = 0x002A,
  opDHDVText = 0x002B,
  opFontName = 0x002C,
  opLineJustify = 0x002D,
  opGlyphState = 0x002E,
  opFrameRect = 0x0030,
  opFrameSameRect = 0x0038,
  opFrameRRect = 0x0040,
  opFrameSameRRect = 0x0048,
  opFrameOval = 0x0050,
  opFrameSameOval = 0x0058,
  opFrameArc = 0x0060,
  opFrameSameArc = 0x0068,
  opFramePoly = 0x0070,
  opFrameSamePoly = 0x0078,
  opFrameRgn = 0x0080,
  opFrameSameRgn = 0x0088,
  opBitsRect = 0x0090,
  opBitsRgn = 0x0091,
  opPackBitsRect = 0x0098,
  opPackBitsRgn = 0x0099,
  opDirectBitsRect = 0x009A,
  opDirectBitsRgn = 0x009B,
  opShortComment = 0x00A0,
  opLongComment = 0x00A1,
  opEndPic = 0x00FF,
  opHeader = 0x0C00,
};

constexpr Size kPictHeaderSize = 10;  // picSize and picFrame
constexpr SInt32 kSeventyTwoDpi = 0x00480000;
constexpr Size kMaxBitsBytes = Size(64) << 20;  // larger bitmaps are refused

// How the data of an opcode that draws nothing new is skipped.
enum class SkipKind { none, fixed, word, longword, polygon, region };
struct Skip {
  SkipKind kind;
  Size bytes;  // for fixed
};
// The skip rule of a reserved or ignored opcode; {none, -1} for the opcodes the reader
// interprets itself.
Skip ReservedSkip(UInt16 opcode);

// PackBits over units of 1 or 2 bytes. Unpack writes exactly `outSize` bytes from `in`,
// consuming at most `inSize`; false when the runs are damaged or do not fill the output.
bool UnpackBits(const UInt8* in, Size inSize, UInt8* out, Size outSize, int unit);
void PackBits(const UInt8* in, Size size, int unit, std::string* out);

// Regions in their packed form. Reading checks every line against the data's end and keeps
// the lines sorted; false when the data is damaged.
bool ReadPackedRegion(const UInt8* data, Size size, RegionData* region, Size* used);
void AppendPackedRegion(const RegionData& region, std::string* out);

}  // namespace pictformat
