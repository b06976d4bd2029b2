// Small system routines: a data preference as a handle, a picture's frame, the translation test.
#pragma once

#include "platform/core/mactypes.h"

#include <string_view>

// A new handle with the bytes of the key's data value; null when there is none or it has another
// type (such a value is left as it is).
Handle CFPreferencesGetAppHandleValue(std::string_view key, std::string_view applicationid);
// The frame of a picture (a handle holding a picture: u16 size, then the frame's top, left,
// bottom and right as big-endian i16); a handle too short for a frame is left alone.
void QDSetPictureBounds(Handle picture, const Rect* bounds);
void QDGetPictureBounds(Handle picture, Rect* bounds);
// 1 when the engine runs translated on a processor other than its own; asked once.
short RunningInRosetta();
