// Text metrics of fields and text graphics: the height of all their lines, the widest line and
// their margins.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// textHeightSum(OBJ): the pixel height of all the text's lines; 133 for an object that is no
// field or text graphic.
short funtextheightsum(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// textWidthMax(OBJ): the width of the widest laid-out line plus 1; 133 likewise.
short funtextwidthmax(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// textMargins(OBJ): "left,top,right,bottom" of the text inside the object; 133 likewise.
short funtextmargins(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
