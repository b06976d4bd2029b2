// Image files as pictures: picture files through our own reader, other formats (PNG, JPEG, GIF,
// BMP, TIFF, WebP and whatever else Qt's image readers know) as direct-bits pictures.
//
// A picture file is 512 bytes of header that nobody reads, then the picture. It is known by its
// file type 'PICT' or, without one, by the extension .pict or .pct. Other images become a
// picture over their size of 32-bit direct-bits opcodes in srcCopy (alpha kept when the image
// has it), one per strip of at most 4095 columns, the widest row a pixel map can hold. Result codes are the engine's: 0, 37 memory, 123 a picture file of 512 bytes or
// fewer, 182 no reader for the data, 183 the file is missing or unreadable, 190 the data does
// not hold a valid image.
#pragma once

#include "platform/gui/draw/picture.h"

#include <string>

SInt32 ImportImageFile(const std::string& posixPath, PicHandle* picture);
// Image bytes of any format Qt reads (not picture data, which needs no import).
SInt32 ImportImageData(const void* data, Size size, PicHandle* picture);

// The path handle holds a full path as Mac Roman text, HFS ("Disk:Users:me:a.png") or POSIX
// ("/Users/me/a.png"). Finding bare names beside the project and in the usual folders belongs to
// the engine's callers.
SInt32 importimage(Handle path, PicHandle* picture);
