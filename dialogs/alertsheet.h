// Alert sheets: the alert attached to a card window, which returns at once; a button pressed later
// (by a click, by Return or Escape while the sheet is in front, or by the time-out of an idle
// person) sends `sheetButton "<title>"` to that window's current card.
#pragma once

#include "platform/gui/dialogs/standardalert.h"

// The window a sheet goes to: the current window when it is visible and not floating, else the
// top card window when it is visible; it must be a valid window of no modality on a screen.
// Null when there is none (the alert is then modal).
WindowRef sheettarget();
// Attaches the alert to the window (on the console: written now, read at the next idle pass).
// The time-out in seconds (0 none) presses the default button once no input came for that long.
void runalertsheet(WindowRef target, ConstStr255Param message, ConstStr255Param explanation, short kind,
                   const AlertStdAlertParamRec& param, long timeout);
// The event dispatcher's turn for sheets: keys while a sheet is in front go to its standard
// filter, clicks in a sheet to its buttons, clicks on a window under a sheet come to nothing. True
// when the event was a sheet's.
bool sheetevent(EventRecord* event);
// Every pass of the main loop: the console's replies and the time-outs of idle sheets; a sheet
// whose window went (or that a change of card took down) is forgotten, pressing nothing.
void checksheets();
