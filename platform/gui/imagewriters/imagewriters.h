// Image files from pixel maps: the formats the export command writes, each with the one option
// value it reads (interlacing, compression or quality), into bytes held in memory.
#pragma once

#include "platform/core/draw/qdtypes.h"

#include <string>

enum class imagekind : UInt8 { jpeg, bmp, png, gif, tiff, photoshop, targa, qtif };

// The option value: 0 to 1024, as the quality words give it (1 after compressed or interlaced).
// PNG is interlaced when it is non-zero; TIFF is PackBits-compressed (method 32773) when it is
// non-zero, else uncompressed (method 1); JPEG takes option × 100 / 1024 as its quality; the other
// formats ignore it. GIF holds at most 256 colours.
//
// The pixels of the map over area (the map's own coordinates, cut to its bounds) as a file of the
// kind: 0, or 226 when the area is empty or the image cannot be encoded.
SInt32 EncodeImage(const BitMap* bits, const Rect* area, imagekind kind, SInt16 option, std::string* bytes);
