// The list chooser of `ask list`: a scrolling list of lines of which the person chooses one or
// several, in dialog 660 or on the console.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"
#include "platform/gui/lists.h"
#include "platform/gui/dialogs/dialogs.h"
#include "platform/gui/eventhandlers.h"

struct hier;
struct atom;

// The parameter record of runlist, as external code passes it.
struct listparams {
  const char* text;   // the lines, each ended by a return, then a NUL; advanced to the end
  SInt32 h;           // the point the dialog is centred on; (-1, -1) the alert position
  SInt32 v;
  SInt16 count;       // buttons: 1 or 2
  SInt16 returntext;  // 0: the answer lists line numbers; otherwise the lines' texts
  Handle hilited;     // 16-bit line numbers (from 1) selected at the start, or 0; consumed
  Str255 button1;     // the first button written
  Str255 button2;     // the second
  Str255 prompt;      // may be empty
  UInt8 selflags;     // the list's selection flags (0x80 one line at a time)
};

// The rest of `ask list` after the word `list`: 0 or a script error.
short asklist(hier* context, atom* atoms, const char* source, Handle variables);
// Runs the chooser; the chosen lines (numbers joined by commas, or texts joined by returns) are
// appended to the answer for item 1 (the default button). 1 or 2, or 0 when no list could be made.
short runlist(listparams* params, Handle answer);
// The externals' entry: the record and the answer as given; a hilited-lines handle that is not a
// live handle is left alone.
short xrunlist(listparams* params, Handle answer);
// What the list choosers' dialogs share: the list kept as the window's reference constant, drawn
// with its frame; their filters' common part (updates draw the list too, return and enter press
// the default, escape and command-period the cancel button unless `withoutcancel`), answering
// nothing for the other keys, which each filter takes its own way.
// The rows of the choosers' lists: the dialogs are laid out in these, whatever the font's line.
constexpr SInt16 kDialogListRowHeight = 16;
// A list of one column in the item's box less the scroll bar, drawn by the fields' list
// definition in rows of kDialogListRowHeight, not drawing until told (null without memory); its
// rows the texts given.
ListHandle newdialoglist(DialogRef dialog, Rect box);
void filldialoglist(ListHandle list, const std::vector<std::string>& rows);
ListHandle dialoglist(DialogRef dialog);
// Makes the list the dialog's own while it runs: active, drawing, kept as the window's reference
// constant (where dialoglist and the filters find it) and scrolled by the wheel; the wheel's
// handler is for releasedialoglist, which undoes all that and disposes of the list.
EventHandlerRef holddialoglist(DialogRef dialog, ListHandle list);
void releasedialoglist(DialogRef dialog, ListHandle list, EventHandlerRef wheel);
void drawdialoglist(DialogRef dialog, ListHandle list);
std::optional<Boolean> listdialogevent(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// The list's answer to the press that hit its item, as LClick's: at the point, time and modifiers
// (those of `keys` only) the press was made with, which a busy program reads after the mouse moved on.
Boolean clickdialoglist(DialogRef dialog, ListHandle list, EventModifiers keys);
// Runs the list dialog (its filter PcomaRTlistdlog) until OK (1) or Cancel (2) is hit or the dialog
// is gone, and returns the item hit last. A press on the list is tracked with the `keys` modifiers;
// a double click on a row hits OK when `twicechooses`.
DialogItemIndex runlistdialog(DialogRef dialog, ListHandle list, EventModifiers keys, bool twicechooses);
// The chooser's filter: return, enter and escape press the buttons, the arrow, home, end and
// page keys move the selection, other keys select the first line they begin.
Boolean PcomaRTlistdlog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
// The wheel over the front dialog's list: 1 line a notch, 5 with option, 10 with command, 20 with
// both; eventNotHandledErr elsewhere.
OSStatus PcomaRTasklistmousewheelproc(EventHandlerCallRef next, EventRef event, void* data);
