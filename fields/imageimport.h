// Image files and image data as pictures, for picture objects, films, the picture cache, drops
// and externals.
//
// Results are the engine's script errors: 0, 37 out of memory, 123 a picture file of 512 bytes
// or fewer, 182 no importer for the data, 183 no such file or it cannot be opened, 190 the data
// is no valid image.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/gui/draw/picture.h"

#include <string>

// Imports the image named by path, or the image data (the path then none). The path handle holds
// Mac Roman text: a full path (HFS, any text with a colon, or POSIX) or a bare name, looked for in
// the engine's folders (system/imagesearch.h). The data handle is this call's on every path; its
// subtype ('JPEG', 'PNGf', ..., 0 for none) says which format to try first, and 'PICT' data is a
// picture as it stands. A picture's frame comes back normalised: no top below its bottom, no left
// beyond its right.
SInt32 lowimportimage(Handle path, PicHandle* picture, Handle data, OSType subtype);
SInt32 importimage(Handle path, PicHandle* picture);
SInt32 importimagedata(Handle data, PicHandle* picture, OSType subtype);
SInt32 importimageshort(ConstStr255Param path, PicHandle* picture);
// The file at a POSIX path, once found: a picture file (type 'PICT', or without a type the
// extension .pict or .pct) is read past its 512-byte header, any other through the importers.
SInt32 importimagefile(const std::string& posixPath, PicHandle* picture);

// The path "Volume:Folder:name" of a file's place (volume, folder, name), cut at 255 characters.
void fullpathoffile(const FSSpec* file, Str255 path);
