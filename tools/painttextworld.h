// The world where the paint image and the paint text are composed while paint text is on: an
// 8-bit world over the paint rectangle in the paint colour table.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct GrafPort;

// The paint image with the text and its next caret drawn over it; the text's and the caret's
// rectangles come back. Null while paint text is off.
GrafPort* composetext(Rect* textrect, Rect* caretrect);
