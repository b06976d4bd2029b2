// Named pictures of the project store: 'PICT' resources looked up by name or id, and the frame
// normalisation every picture taken from resources or the clipboard gets.
//
// A picture starts {u16 size, frame: i16 top, left, bottom, right}, big-endian; fewer than 10
// bytes is no picture.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// 1 with *picture a new handle (the caller's) when the project's store holds a 'PICT' resource of
// that name, or of that id when the text is a whole number; 0 otherwise (also when memory is short).
short lowpict(file* project, ConstStr255Param nameorid, Handle* picture);
// A frame whose left edge lies right of its right edge gets the left edge on the right one; the
// same for a top edge below the bottom. A handle too short for a frame is left alone.
void normalisepictureframe(Handle picture);
