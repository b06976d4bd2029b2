// Writing pictures of version 2 (pictformat.h): the header, aligned opcodes, regions and bitmaps.
#pragma once

#include "platform/core/draw/regiondata.h"

#include <string>

// Starts a picture of the frame: room for picSize, the frame, the version and header opcodes.
void BeginPictureBytes(const Rect& frame, std::string* out);
// Appends an opcode at the next even offset.
void AppendPictOp(UInt16 op, std::string* out);
void AppendPictRect(const Rect& r, std::string* out);
void AppendPictColor(const RGBColor& c, std::string* out);
// Appends the bits opcode that fits the bitmap: 1-bit and indexed maps packed with their table,
// 16- and 32-bit maps as direct bits (32 bits with an alpha plane when withAlpha), each with its
// mask region when one is given. src lies inside the bitmap's bounds.
void AppendPictBits(const BitMap* bits, const Rect& src, const Rect& dst, SInt16 mode, const RegionData* mask,
                    bool withAlpha, std::string* out);
// Appends the end opcode and stores picSize (its low 16 bits).
void EndPictureBytes(std::string* out);
