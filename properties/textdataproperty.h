// The text of a text graphic set whole: textData.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// set [the] textData of graphic to field …: the field's stored text, styles included; to any
// other value: its characters, all in the style the graphic's text begins with. 11 for an object
// that is no button, field or graphic, 187 for one that is no text graphic.
short setextdata(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
