// Dialogs: top-level windows whose content is a list of items (push buttons, check boxes, radio
// buttons, static and edit text, icons, pictures, user items), made from item-list bytes or from
// the 'DLOG' and 'DITL' resources of the resource chain.
//
// Items are numbered from 1 in list order. Rectangles are in the dialog's content coordinates.
// Buttons, check boxes and radio buttons are the window's live controls, as are resource control
// items (their 'CNTL', placed in the item's rectangle); static text is drawn
// with ^0 to ^3 replaced by the parameter texts (paramtext.h); edit text is the engine's
// one-style text record when the engine lends one (dialogtextroutes.h), else a one-line-per-
// return text box with a selection that keys typed into the dialog edit. A hidden item keeps its
// rectangle moved 16384 pixels to the right. A reference that is no dialog answers as none.
#pragma once

#include <string_view>

#include "platform/core/dialogtemplates.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs/dialogtextroutes.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

using DialogRef = WindowRef;
using DialogItemIndex = SInt16;
using DialogItemType = SInt16;
using ModalFilterProcPtr = Boolean (*)(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);

inline constexpr SInt16 kHiddenItemOffset = 16384;

// A hidden movable-modal (definition 5) or other dialog window over the item list; null when the
// list is damaged or no window can be made. Windows of a dialog are application-modal.
DialogRef NewDialog(std::string_view itemlist, const Rect* bounds, ConstStr255Param title, Boolean visible,
                    SInt16 procID, Boolean goAway, SRefCon refCon);
// The dialog of 'DLOG' id with its 'DITL'; null when either is missing or damaged.
DialogRef GetNewDialog(SInt16 id);
void DisposeDialog(DialogRef dialog);
Boolean IsDialogWindow(WindowRef window);

DialogItemIndex CountDITL(DialogRef dialog);
// Appends the items of a list below the dialog's own (their rectangles as they are); a damaged
// list appends nothing: kDamagedDialogResource.
OSErr AppendDITL(DialogRef dialog, std::string_view itemlist);
// The item's type (with the disable bit) and rectangle; type 0 and an empty rectangle for none.
void GetDialogItem(DialogRef dialog, DialogItemIndex item, DialogItemType* type, Rect* box);
// A new type for the item: only its disable bit may change what it is.
void SetDialogItemType(DialogRef dialog, DialogItemIndex item, DialogItemType type);
// A new rectangle; a control's bounds follow.
void SetDialogItemRect(DialogRef dialog, DialogItemIndex item, const Rect* box);
OSErr GetDialogItemAsControl(DialogRef dialog, DialogItemIndex item, ControlRef* control);
// Texts of static and edit text items; a control item's title.
void GetDialogItemText(DialogRef dialog, DialogItemIndex item, Str255 text);
void SetDialogItemText(DialogRef dialog, DialogItemIndex item, ConstStr255Param text);
void HideDialogItem(DialogRef dialog, DialogItemIndex item);
void ShowDialogItem(DialogRef dialog, DialogItemIndex item);
// The selection of an edit text item (cut to its text); the item becomes the keyboard focus.
void SelectDialogItemText(DialogRef dialog, DialogItemIndex item, SInt16 start, SInt16 end);
void GetDialogItemSelection(DialogRef dialog, DialogItemIndex item, SInt16* start, SInt16* end);
// The edit text item that keys go to; 0 without one (the first edit item at creation).
DialogItemIndex GetDialogKeyboardFocusItem(DialogRef dialog);
OSErr SetDialogDefaultItem(DialogRef dialog, DialogItemIndex item);
OSErr SetDialogCancelItem(DialogRef dialog, DialogItemIndex item);
DialogItemIndex GetDialogDefaultItem(DialogRef dialog);
DialogItemIndex GetDialogCancelItem(DialogRef dialog);

// Draws the items into the dialog's port (controls are live and draw themselves).
void DrawDialog(DialogRef dialog);
// Icon and user items are drawn by their owner: the drawer gets the item's kind, resource id and
// rectangle each time the dialog draws it, in the dialog's port. One drawer for every dialog.
using DialogItemDrawer = void (*)(DialogRef dialog, DialogItemIndex item, DialogItemType kind, SInt16 resourceid,
                                  const Rect* box);
void SetDialogItemDrawer(DialogItemDrawer drawer);
// The engine lends its text records for edit text (dialogtextroutes.h); null goes back to the
// dialog's own text box. Dialogs made before keep what they had.
void SetDialogTextServices(const dialogtextroutes* services);
// True for events of a dialog window: mouse-downs in its content, keys while it is in front,
// its updates and activations.
Boolean IsDialogEvent(const EventRecord* event);
// Handles a dialog's event: updates draw it, clicks track the control or place the edit caret,
// keys edit the focused text. True with the dialog and item when an enabled item was hit.
Boolean DialogSelect(const EventRecord* event, DialogRef* dialog, DialogItemIndex* itemHit);
// Runs the front dialog until the filter or DialogSelect reports an item of it.
void ModalDialog(ModalFilterProcPtr filter, DialogItemIndex* itemHit);
// The focused edit text's selection to the text scrap (cut clears it); paste replaces it. An edit
// text that is the engine's record (dialogtextroutes.h) goes through the engine's clipboard instead.
void DialogCut(DialogRef dialog);
void DialogCopy(DialogRef dialog);
void DialogPaste(DialogRef dialog);
Boolean DialogTextUsesEngineClipboard(DialogRef dialog);
// The text scrap of cut, copy and paste in the dialog's own text box (Mac Roman).
std::string_view TextScrap();
void SetTextScrap(std::string_view text);
// The alert of 'ALRT' id: its items in a dialog run with the filter; the item hit, or -1
// when the alert or its items are missing.
SInt16 Alert(SInt16 alertID, ModalFilterProcPtr filter);

// Tests act as a person: while set, every modal wait of a dialog calls the driver first with the
// dialog and the number of waits so far.
using DialogDriver = void (*)(DialogRef dialog, int wait);
void SetDialogDriverForTesting(DialogDriver driver);
DialogDriver DialogDriverForTesting();
