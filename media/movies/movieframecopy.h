// A movie's frame taken as a picture: to the clipboard, or to a picture file.
#pragma once

#include "platform/core/mactypes.h"

struct moov;

// The frame at the movie's time as a picture of the box's size: with a path written as a 'PICT'
// file, else put on the clipboard as its 'PICT'. Nothing without a frame. 0 or a script error.
short copymovieframe(moov& record, Handle path);
// The frame as a new picture handle (the caller's), null without a frame.
Handle movieframepicture(moov& record);
