// Control settings kept in a theme button's spot: value, minimum, maximum, view size, tick count
// and the packed control info, the theme styles and the magic user properties.
//
// The fields take the bytes that classic buttons use for their patterns, big-endian as stored:
//   fillpattern 0  i16 value          penpattern 0  u8  (unused)
//               2  i16 minimum                   1  u8  tick count of a slider
//               4  i16 maximum                   2  u16 control info
//               6  i16 view size (0 means 10)
// Control info: bits 0-3 orientation (209, 210, 222) or content type (205, 207, 210, 211);
// 4-5 bevel behaviour (push, toggle, sticky, menu), 6 offset contents (205); 8-9 size code
// (styles with a size), 8-11 view style of a data browser; 12-15 bevel style (205).
#pragma once

#include "platform/core/mactypes.h"

struct spot;
struct objread;

SInt16 getcontrolvalue(const spot* s);
SInt16 getcontrolmin(const spot* s);
SInt16 getcontrolmax(const spot* s);
SInt16 getviewsize(const spot* s);
UInt8 gettickcount(const spot* s);
UInt16 getcontrolinfo(const spot* s);
void setcontrolvalue(spot* s, SInt16 value);
void setcontrolmin(spot* s, SInt16 minimum);
void setcontrolmax(spot* s, SInt16 maximum);
void setviewsize(spot* s, SInt16 viewsize);
void settickcount(spot* s, UInt8 ticks);
void setcontrolinfo(spot* s, UInt16 info);

// Getters answer 0 for a spot whose style lacks the field; setters then store nothing and answer
// 0. The bevel and data-browser setters answer whether the spot is a theme button.
SInt16 getBevelStyle(const spot* s);
short setBevelStyle(spot* s, SInt16 code);
SInt16 getBevelBtnBehavior(const spot* s);  // 0, 0x100, 0x200 or 0x400
// 0x400 defines an empty "popupData" when the spot has none; 0, 0x100 and 0x200 remove an empty one.
short setBevelBtnBehavior(spot* s, SInt16 behavior);
short getBevelButtonOffsetContent(const spot* s);
short setBevelButtonOffsetContent(spot* s, Boolean on);
SInt16 getOrientation(const spot* s);
short setOrientation(spot* s, SInt16 code);
SInt16 getContentType(const spot* s);
short setContentType(spot* s, SInt16 code);
// 214 and 215 know only 0 and 2.
SInt16 getTabOrArrowOrBtnSize(const spot* s);
short setTabOrArrowOrBtnSize(spot* s, SInt16 code);
short setDataBrowserBehavior(spot* s, OSType view);
// Any bit of the view style means column view.
short isColumnView(const spot* s);

// Styles the creation tools make theme buttons of.
short typeisversion4(SInt16 style);
short readhasmagicuprops(const objread* descriptor);
// The name (length-prefixed) is a magic user property of the descriptor's spot.
short ismagicuprop(const objread* descriptor, ConstStr255Param name);
short ismagicupropidx(const objread* descriptor, SInt16 index);
