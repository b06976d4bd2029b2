// Upkeep of fields' text-engine records: freeing them and their undo history for memory, keeping
// their rectangles in line with their spots, and the auto-indent values kept on a record.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct spot;

// Each looks at the card spots and then the background spots of every open-window entry.
// Frees one text field's record (with the flag, only one whose text is unchanged; without it the
// first, its changed text packed back first): 1 when one was freed.
short cleanwerecs(short cleanonly);
// Discards the undo history of one record other than the open field's: 1 when one was found.
short cleanweundos();
// 1 when the view rectangle the spot now asks for differs from its record's.
short fldrecthaschanged(const spot* s);
// Brings a text field's record in line with the spot's rectangle, margins and scroll.
void resyncwerects(spot* s);

short TXGetAutoIndentFlag(TXHandle rec);
void SetAutoIndentSize(TXHandle rec, SInt32 size);
SInt32 GetAutoIndentSize(TXHandle rec);
SInt32 GetAutoIndentSpaceWidth(TXHandle rec);
