// Resource dialogs: dialogs a script opens from its 'DLOG' and 'DITL' resources, runs and changes
// through the variables item1, item2 … of the handler that opened it (item strings, itemstrings.h).
//
// A script holds a dialog by a small reference number. A record is live from preload until
// dispose or the main loop's next pass (which closes every one of them); its variables are
// reached only while the handler that opened it is still running, or through the running
// handler's own table when the script hands that one in.
#pragma once

#include "dialogs/itemstrings.h"
#include "platform/gui/dialogs/dialogs.h"

struct hier;
struct atom;
struct fred;
struct varentry;

// The dialog function: dialog(preload, id or name), dialog(display, d), dialog(view, d),
// dialog(dispose, d), dialog(hilitedLines, d, item).
short fundialog(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);

// The variable "item<n>" of the table, created empty when missing and create is set; *position
// (may be null) is its index. 0, 16 when missing, or the errors of making it.
short getitemvars(Handle table, SInt32 item, varentry* entry, bool create, long* position);

// Closes every dialog scripts opened.
void checkdialogs();
// True for the window of a live resource dialog.
bool isresourcedialog(WindowRef window);

// What the dialog's filter and drawing procedures need of a live record: its item count and the
// table of the handler that opened it (null once that handler has returned).
struct resourcedialogview {
  DialogItemIndex itemcount = 0;
  Handle variables = nullptr;
  useritemdrawing* drawings = nullptr;  // one per item
};
// False when the window belongs to no live resource dialog.
bool resourcedialogof(WindowRef window, resourcedialogview* view);

// The filter of dialog(view): the dialog handles one event, then the wait ends with no item.
Boolean PdialogRTviewproc(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
