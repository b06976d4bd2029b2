// Images as pictures: formats Qt's image readers know (PNG, JPEG, GIF, BMP, TIFF, WebP and
// more) become direct-bits pictures. Picture files and picture data need no import; the engine
// reads them itself (fields/imageimport.h).
//
// An image becomes a picture over its size of 32-bit direct-bits opcodes in srcCopy (alpha kept
// when the image has it), one per strip of at most 4095 columns, the widest row a pixel map can
// hold. Result codes are the engine's: 0, 37 memory, 182 no reader for the data, 183 the file is
// missing or unreadable, 190 the data does not hold a valid image.
#pragma once

#include "platform/gui/draw/picture.h"

#include <string>
#include <vector>

// Asked before an image is decoded with the bytes its pixels take (width x height x depth / 8 of
// the image as stored); a non-zero answer stops the import and is its result.
using ImageMemoryCheck = SInt32 (*)(SInt64 bytes);

SInt32 ImportImageFile(const std::string& posixPath, PicHandle* picture, ImageMemoryCheck check = nullptr);
// Image bytes of any format Qt reads (not picture data, which needs no import). The format of the
// image type ('JPEG', 'PNGf', ... as for getimagebounds), when there is one, is tried first.
SInt32 ImportImageData(const void* data, Size size, PicHandle* picture, OSType typeHint = 0,
                       ImageMemoryCheck check = nullptr);
// Whether an image format Qt reads goes by the extension of the name (UTF-8).
Boolean ImageFormatKnownForName(const std::string& name);
// The name extensions of the formats Qt's image readers know, lower case, without their period,
// with "pict" and "pct" for picture files.
std::vector<std::string> ImageReaderExtensions();
// The same for image bytes of one format only (Qt's format name, "tiff"): 182 when Qt has no
// reader for that format, 190 when the bytes are not such an image.
SInt32 ImportImageDataAs(const void* data, Size size, const char* format, PicHandle* picture);

// The picture drawn at its frame's size and encoded as an image file of one format (Qt's format
// name, "tiff"): 182 when Qt has no writer for that format, 190 when the picture cannot be drawn
// or encoded.
SInt32 ExportPictureData(PicHandle picture, const char* format, std::string* bytes);

// Image data held in memory under an image type ('JPEG', 'PNGf', 'GIFf', 'TIFF', 'BMPf', 'TPIC', '8BIM';
// any other type is known by the data): its natural bounds at (0, 0), or the image drawn into
// the rectangle, clipped also to the region when one is given.
SInt32 getimagebounds(Handle data, OSType imageType, Rect* bounds);
SInt32 drawimagedata(Handle data, OSType imageType, const Rect* destination, RgnHandle clip);
