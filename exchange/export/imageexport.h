// Exporting the current card or a picture object's image: rendered into a picture or an
// offscreen world over a rectangle and handed to a file, the clipboard or a container.
#pragma once

#include "platform/gui/imagewriters/imagewriters.h"

struct objdest;
struct spot;

enum class imagedestination : UInt8 {
  picturefile,  // a picture file at the path
  clipboard,    // the picture on the clipboard
  container,    // the picture's bytes into the container
  imagefile,    // an image file of the kind at the path, or its bytes into the container
};

struct imagetarget {
  imagedestination destination = imagedestination::picturefile;
  imagekind kind = imagekind::png;  // for imagefile
  SInt16 option = 0;                // the writers' option value
  Handle path = nullptr;            // for the files (not with a container)
  objdest* container = nullptr;     // for container, and imagefile into a container
};

// The rectangle (card coordinates) of the current card; transparent leaves the window's theme
// background unpainted. 0 or an error of the writers (37, 72, 226, 227).
short exportcardimage(const Rect& rect, bool transparent, const imagetarget& target);
// The rectangle of the picture object's image (its picture's coordinates) as the picture cache
// holds it; nothing at all is exported, with 0, when the cache has no image of it.
short exportpictureimage(spot* s, const Rect& rect, bool transparent, const imagetarget& target);
