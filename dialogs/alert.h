// The alert command and the standard alert it shows, as a modal alert or as a sheet.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/dialogs/dialogs.h"

struct hier;
struct atom;

// Alert kinds.
enum : short { kStopAlert = 0, kNoteAlert = 1, kCautionAlert = 2, kPlainAlert = 3 };

// `alert [sheet] [stop|note|caution|plain] <message> [explain <text>] [with <b1> [, or] ...]
// [without cancel] [time [out [after]] <n> [seconds|secs]]`: `it` gets the button's name (empty
// for a sheet); `the result` is left as it was. 0 or a script error.
short comalert(hier* context, atom* atoms, const char* source, Handle variables);
// Shows the alert: the buttons in the order written, the last the default (item 1), the one
// before it the cancel button (item 2, unless `withoutcancel`), the first of three the other
// (item 3); a time-out in seconds (0 none) presses item 1. The item chosen; 0 for the sheet form,
// which returns at once and later sends sheetButton to its window's card. Without a display the
// alert is written to standard error and the reply read from standard input.
short runalert(ConstStr255Param message, ConstStr255Param explanation, short kind, bool sheet, short count,
               ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3, long timeout);
// The kind's icon over a plain alert: the icon item list of the engine's resources (1128 note,
// 1129 stop, 1130 caution); nothing for the plain kind.
void overlayicon(DialogRef alert, short kind);
