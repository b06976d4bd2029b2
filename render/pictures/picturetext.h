// The text of picture properties: one value, or every setting as key=value lines.
//
// pictureInfo lists, in this order: dontCacheBits, destRect, imageRect, magnify, opColor,
// pictureData, picturePath, sourceRect, rotation, quad, filters (only with filters),
// clickThrough, clickThroughLevel, aspect, opacity. Rectangles read left,top,right,bottom,
// magnify "%f", opColor "r,g,b", opacity 100 - transparency, aspect its word ("unknown" for
// others). Lines end in a return except the last.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Appends the text of the property token to the handle; other tokens append nothing. 0, or 37
// when memory ran out.
short GetPictureInfo(spot* s, Handle text, SInt16 token);
