// The filter a displayed resource dialog runs with: escape is command-period, a command key
// presses the button whose item string holds it, return presses item 1, a press in a scroll bar
// item tracks it and reports the item, updates draw all of it.
#pragma once

#include "platform/gui/dialogs/dialogs.h"

Boolean PdialogRTmystdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// The scroll action of scroll bar items: one step for the arrows, ten for the pages.
void PdialogRTtxtscroll(ControlRef control, SInt16 part);
// A modal filter that handles nothing (false), for externals that need one.
Boolean PdialogRTfilterfilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
