// The object scrap and the system clipboard: the picture of copied objects going out, a picture
// from another program coming in as graphic objects, and the flavor probes others use.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/scrap.h"

struct wind;

// The byte size of the flavor on the scrap (the current one when null); 0 when absent or when
// there is no clipboard.
Size ScrapHasFlavor(ScrapRef scrap, ScrapFlavorType type);
// Puts a 'PICT' of the object scrap, drawn as in the entry's window, on the clipboard, and
// remembers it as the engine's own so that it is not imported again.
void writedesk(wind* w);
// Imports the clipboard: a 'PICT' becomes the object scrap's graphic objects. 1 when something
// was imported (or text is there for pasting), else 0.
short readesk();
// A TIFF image as a picture: 0, 182 (no reader for TIFF) or 190 (not a valid TIFF).
short tifftopict(Handle tiff, PicHandle* picture);
