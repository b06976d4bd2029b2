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
#include <string_view>
#include <vector>

SInt32 ImportImageFile(const std::string& posixPath, PicHandle* picture);
// Image bytes of any format Qt reads (not picture data, which needs no import).
SInt32 ImportImageData(const void* data, Size size, PicHandle* picture);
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

// Image data held in memory under an image type ('JPEG', 'PNGf', 'GIFf', 'TIFF', 'BMPf', '8BIM';
// any other type is known by the data): its natural bounds at (0, 0), or the image drawn into
// the rectangle, clipped also to the region when one is given.
SInt32 getimagebounds(Handle data, OSType imageType, Rect* bounds);
SInt32 drawimagedata(Handle data, OSType imageType, const Rect* destination, RgnHandle clip);

// The path handle holds Mac Roman text: a full path, HFS ("Disk:Users:me:a.png", any text with a
// colon) or POSIX ("/Users/me/a.png"), or a bare name, which the engine's finder looks for in its
// folders. Without a finder, or when it finds nothing, a bare name gives 183.
SInt32 importimage(Handle path, PicHandle* picture);

// The engine's search for bare names: the POSIX path of the first file of that name (Mac Roman)
// in its folders, empty when there is none.
using ImageNameFinder = std::string (*)(std::string_view name);
void SetImageNameFinder(ImageNameFinder finder);
