// The engine's modal loop for its own dialogs and the standard filter they run with.
#pragma once

#include "platform/gui/dialogs/dialogs.h"

// Runs the dialog until the filter or DialogSelect reports an item, left in *itemHit (0 first).
// A drag of the title moves the dialog and redraws the card windows behind; a press anywhere
// outside the dialog beeps and comes to nothing; suspend and resume give the front window its
// look and the filter a made-up update.
void MovableModalDialog(DialogRef dialog, ModalFilterProcPtr filter, DialogItemIndex* itemHit);
// Return and enter press item 1 while it is active (swallowed while not), option-return types a
// return, escape presses the cancel item, command keys edit (command-period cancels unless
// `withoutcancel`); updates draw the dialog after the windows behind had their turn.
Boolean PdialogRTstdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// An update event: the windows behind have their turn first; the dialog's own update draws it
// with item 1 as its default, all of it with whole.
void drawdialogupdate(DialogRef dialog, const EventRecord* event, bool whole);
