// Where an exported image goes: an image file or a container (through the image writers), a
// picture file, the clipboard; and the stored picture of a picture object.
#pragma once

#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/imagewriters/imagewriters.h"

struct objdest;
struct spot;

// The world's pixels over the rectangle written as the kind into the file the path names (bare
// names in the default folder) or, with a container, put into it as a value holding the file's
// bytes. 0, 226 (the image cannot be written), 227 (the path names no place) or the put's error.
short gworldtoimagefile(Handle path, GWorldPtr world, const Rect& rect, imagekind kind, SInt16 option,
                        objdest* container);
// A picture file: 512 zero bytes, then the data, for the type 'PICT'; any other type writes the
// data alone. 0, 72 (the file cannot be written) or 227.
short newimagefile(Handle path, Handle data, OSType type);
// The picture on the clipboard as its only 'PICT' flavor, the object scrap emptied. 0.
short pictoscrap(PicHandle picture);
// Bytes put into a container as a text value. 0 or the put's error. The caller releases the
// container afterwards on every path (releasing a released one does nothing).
short putbytes(objdest* container, const void* bytes, Size size);
// The picture data a picture object stores, or the picture its path names (imported when the
// file is no picture file). 0 with *picture (null when the object stores none), or an error.
short getpdpict(spot* s, PicHandle* picture);
