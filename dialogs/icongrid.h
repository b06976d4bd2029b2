// The icon chooser's window: the grid of 10 columns by 4 rows of 40-pixel cells with its frame,
// scroll bar and message line, the filter, the scroll bar's action and the wheel handler.
//
// Places in the window (content coordinates): the grid 70..230 down, 22..422 across; its scroll
// bar 68..232 down, from 424 across at the scroll-bar width; the message line 45..65 down, 22..422
// across. The cell of row r and column c shows entry (scroll value + r) * 10 + c of the list.
#pragma once

#include "dialogs/iconlists.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs/dialogs.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/icons.h"

inline constexpr DialogItemIndex kFirstListButton = 6;  // 6, 7, 8: the project's, the shared file's, the system's

// The chooser up: its dialog, scroll bar and lists (set up by ask icon for as long as it runs).
struct iconchooser {
  DialogRef dialog = nullptr;
  ControlRef bar = nullptr;
  iconlistset lists;
};
extern iconchooser openiconchooser;

// The scroll bar's maximum for a list of n icons: max(0, rows - 4).
SInt32 iconscrollmaximum(size_t count);
// The grid's new scroll range for the list shown, its value the selection's row (0 without one).
void resetgridscroll();
// Draws the grid, one cell (highlighted or not), the message line, or text in the message line's
// style.
void drawicons();
void invertsel(bool on);
void drawmess();
void lowmess(ConstStr255Param text, Rect box);
// The family's largest member: 512, 256, 128, 32 or 16 (32 when it holds no size it knows).
SInt16 iconmaxsize(IconRef icon);

// Clicks in the grid select (a double click presses OK), keys move the selection and scroll,
// command-1 to -3 choose the list, return and escape press OK and Cancel.
Boolean PdialogRTfiltericon(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
void PdialogRTiconscroll(ControlRef control, SInt16 part);
// Every wheel event of the dialog is taken; the vertical ones scroll a row a step.
OSStatus PiconRThandlemousewheelproc(EventHandlerCallRef next, EventRef event, void* data);
