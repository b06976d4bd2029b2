// Where a picture object's picture goes: the natural destination, the rectangle of each aspect
// mode, fitting record and spot to a new picture, the reset to the picture's size, and the
// rectangles following a moved or resized spot.
//
// The box of an object is its rectangle, inset by 4 on every side for an imageWell button. The
// natural destination is imageRect's size at the spot rectangle's top-left (not the box's).
// Aspect modes: clip the source's size at the box's top-left; fit and center the source scaled
// to touch the box on one axis (center then centred in it); fill, reset and repeat the box; any
// other mode an empty rectangle.
#pragma once

#include "platform/core/mactypes.h"

struct spot;
struct PictInfo;

constexpr SInt16 kImageWellStyle = 211;
constexpr SInt16 kImageWellInset = 4;

// The box, and the destination of an aspect mode for a source size within it.
Rect picturebox(const spot* s);
Rect aspectrect(SInt16 aspect, const Rect& box, const Rect& source);
Rect naturaldest(const spot* s, const PictInfo& info);

void calcdestrect(spot* s, Rect* out);
void ResetDestRect(Handle alts, spot* s);
void offsetpicturerects(spot* s, const Rect* newrect);
// Stores picture data (embedded nonzero) or a path as alt 2 and fits record and spot to it; the
// handle belongs to the spot from then on.
void SetPictInfoHandle(spot* s, Handle picture, short embedded);
void ChangeSpotRect(Handle alts, Handle spots, SInt16 index);
