// Drawing the text of a field or text graphic from its text-engine record over what is already
// drawn, with the picture comments that bracket text in recorded pictures.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "textengine/txtypes.h"

// The erase hook that erases nothing (routine-table slot 289): text is drawn over the object's
// own background.
void _TXDontErase(const Rect* r, TXHandle rec);
// The port records a picture or objects are drawn into another port: text gets its comments.
bool textcomments();
// Updates the whole record with _TXDontErase in place of its erase hook, then closes the text
// comments (151, 131) when textcomments().
void drawrecordtext(TXHandle rec);
