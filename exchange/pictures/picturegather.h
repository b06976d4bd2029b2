// Pictures turned into editable graphic objects: each shape, line and image the picture draws
// becomes a selected graphic of the matching style, its colours as indexes of the object scrap's
// colour table, which the gathering fills from the picture (its first 8-bit image's table, else
// the default table).
#pragma once

#include "platform/gui/draw/picture.h"

// A new spot list of the picture's objects in drawing order: rectangles, round rectangles,
// ovals, arcs and polygons (a fill followed by a frame of the same shape gives one object),
// lines, and images as 8-bit bitmap graphics. Text, picture comments (groups, commented
// polygons, text blocks, banded images) and regions are not gathered. Empty for a picture of 9 bytes or fewer, a damaged picture's
// objects up to the damage, empty again when memory ran out; null only when no list can be made.
Handle pictospot(PicHandle picture);

// The transfer mode a gathered shape keeps for its verb and the port's pen mode.
SInt16 gatheredmode(GrafVerb verb, SInt16 penmode);
