// The picture properties of objects as the object property getter (propspot) reads them.
//
// Tokens served, each giving the text of the object's picture info for it (picturetext.h):
//   4029 opacity          4032 aspect           4065 clickThrough     4066 clickThroughLevel
//   4084 destRect         4092 dontCacheBits    4119 filters          4145 imageRect
//   4175 magnify          4196 opColor          4208 pictData, pictureData
//   4209 pictInfo, pictureInfo                  4210 pictPath, picturePath
//   4220 quad             4232 rotation         4260 sourceRect
// Graphics and imageWell buttons read their own picture info; any other object reads the values
// of an object without one. The setters of these properties are the pictureInfo setter's: it
// applies a change record through SetAltToPicInfo (pictinfo.h) and resizes with ChangeSpotRect
// (picturegeometry.h).
#pragma once

#include "platform/core/mactypes.h"

struct spot;
struct fred;

bool ispicturepropertytoken(SInt16 token);
// The property's text as a new value: 0, 37 when memory ran out; -1 for a token not listed above
// (the value is then untouched).
short getpictureproperty(SInt16 token, const spot& s, fred* value);
