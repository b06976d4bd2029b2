// The text of picture properties: one value, or every setting as key=value lines.
//
// pictureInfo lists, in this order: dontCacheBits, destRect, imageRect, magnify, opColor,
// pictureData, picturePath, sourceRect, rotation, quad, filters (only with filters),
// clickThrough, clickThroughLevel, aspect, opacity. Rectangles read left,top,right,bottom,
// magnify "%f", opColor "r,g,b", opacity 100 - transparency, aspect its word ("unknown" for
// others). Lines end in a return except the last.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/mactypes.h"
#include "script/tokens.h"

struct spot;

// The properties pictureInfo lists, in its order; each is also a property of its own.
inline constexpr std::array<SInt16, 15> kPictureInfoOrder{
    tkdontcachebits, tkdestrect, tkimagerect,    tkmagnify,           tkopcolor, tkpicturedata, tkpicturepath,
    tksourcerect,    tkrotation, tkquad,         tkfilters,           tkclickthrough, tkclickthroughlevel,
    tkaspect,        tkopacity};

// Appends the text of the property token to the handle; other tokens append nothing. 0, or 37
// when the aspect line could not be had (any other line short of memory is left out).
short GetPictureInfo(spot* s, Handle text, SInt16 token);

// The line routines, each appending key= (with withkey), the value and a return. The first three
// are given the value; the others read it from the alt list.
void getrectstring(Handle text, bool withkey, std::string_view key, const Rect& r);
void getquadstring(Handle text, bool withkey, std::string_view key, const Point quad[4]);
void getlongstring(Handle text, bool withkey, std::string_view key, SInt32 value);
void getmagnifystring(Handle alts, Handle text, bool withkey);
void getopcolorstring(Handle alts, Handle text, bool withkey);
short getaspectstring(Handle alts, Handle text, bool withkey);  // 0, or 37
void getpathstring(Handle alts, Handle text, bool withkey);
