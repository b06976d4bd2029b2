// The text properties (textAlign, textFont, textHeight, textSize, textStyle, textColor,
// textBGColor, textInk, strikeThrough, underscore, verticalShift, and listStyle when setting) of
// buttons, fields and text graphics, whole or a chunk, of menu items (textStyle) and of the
// engine's text defaults (no `of`).
//
// Buttons keep font, size, face and alignment in their record (a font other than the system and
// application fonts also under the user property "__textFont", so that its name survives another
// machine's numbering). Fields and text graphics hand the work to the text records
// (textrecords.h): the open field's selection, a text field's live record, or the stored text. A
// chunk of a closed field arrives in packed-text positions and is shifted by the packed header.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

short proptext(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short setextinfo(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);

