// The scroll bar of the open scrolling field and scrolling its text: the bar is a live scroll-bar
// control kept on the field's text record (record property JOVR/scrl), placed at the field's bar
// rectangle only while it is drawn, tracked or used, and parked out of sight otherwise.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/controls.h"
#include "textengine/txtypes.h"

// The text engine's scroll callback of field records; removing it sets none.
void TXInstallScrollCallbackHook(TXHandle rec);
void TXRemoveScrollCallbackHook(TXHandle rec);
// The record's bar, or null when it has none that is a live control.
ControlRef fieldscrollbar(TXHandle rec);

// Recomputes the open field's scroll range and places its bar in range; with place at the bar
// rectangle. The out-parameters (each may be null) get value, minimum and maximum.
void controlup(Handle list, SInt32* value, SInt32* minimum, SInt32* maximum, short place);
// Stores the bar's value as the open field's scroll and parks the bar.
void controldown(Handle list);
// Brings any scrolling field's bar up to date with its record (null: the spot's) and draws it.
void updatewescrollbar(Handle list, SInt16 index, SInt32* value, SInt32* minimum, SInt32* maximum, TXHandle rec);
// Draws the open field's bar at its place, the caret kept within the text area.
void calfieldrect(Handle list);
// The bar's action while it is tracked.
void PcreateRTcontrollscroll(ControlRef control, SInt16 part);
// Scrolls the open field's text to the bar's value.
void scrolltext();
// The text engine's scroll callback: the open field's bar and text redrawn after a scroll.
void PobjRTwescrollcallbackproc(TXHandle rec);
// A mouse-down in the open field: the bar, the ruler strip or the text. *done (may be null) is 1
// when the text engine took the click. The result of "scrollField" or of a field-object click,
// else 0.
short scrollclick(Handle list, Point pt, SInt16* done);
// Home, end, page up and page down in the open scrolling field with textArrows on; 1 when
// handled.
short handlenavkeys(short key);
