// The standard alert: a dialog of a message, an explanation under it and up to three buttons laid
// out from the right (default, cancel, other), with an icon of its kind at the top left.
//
// Items: 1 the default button, 2 the cancel button, 3 the other button (a button without a text
// is hidden), 4 the message, 5 the explanation (hidden when empty), then the kind's icon (icon item 0 stop, 1 note,
// 2 caution; none for plain).
#pragma once

#include "platform/gui/dialogs/dialogs.h"

using AlertType = SInt16;
enum : AlertType { kAlertStopAlert = 0, kAlertNoteAlert = 1, kAlertCautionAlert = 2, kAlertPlainAlert = 3 };

// The button texts (null: no such button) and which items are the default and the cancel button
// (0: none).
struct AlertStdAlertParamRec {
  ConstStr255Param defaultText = nullptr;
  ConstStr255Param cancelText = nullptr;
  ConstStr255Param otherText = nullptr;
  SInt16 defaultButton = 1;
  SInt16 cancelButton = 0;
};

inline constexpr DialogItemIndex kAlertMessageItem = 4, kAlertExplanationItem = 5;

// A hidden movable-modal alert (window class 1), centred at the alert position of the main
// screen; noErr, or -108 when no window can be made. The explanation may be null or empty.
OSStatus CreateStandardAlert(AlertType kind, ConstStr255Param message, ConstStr255Param explanation,
                             const AlertStdAlertParamRec* param, DialogRef* out);
// A time-out: `button` is pressed once the alert has run that long (0 seconds: none).
OSStatus SetDialogTimeout(DialogRef dialog, DialogItemIndex button, UInt32 seconds);
// Shows the alert in front when it is hidden and runs it until the filter or a click reports an
// item, or the time-out presses its button; the caller disposes of it.
OSStatus RunStandardAlert(DialogRef alert, ModalFilterProcPtr filter, DialogItemIndex* itemHit);

// The standard alert as a sheet (window class 11), hidden until it is shown on its parent.
OSStatus CreateStandardSheet(AlertType kind, ConstStr255Param message, ConstStr255Param explanation,
                             const AlertStdAlertParamRec* param, DialogRef* out);
// Shows the sheet at the top centre of the parent's content, kept above the parent by the window
// system (its transient window) and in front.
OSStatus ShowSheetWindow(WindowRef sheet, WindowRef parent);
