// Resource dialogs: the registry of live dialog records, the dialog function and the sweep.
#include "dialogs/resourcedialogs.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/funforms.h"
#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "dialogs/resourcedialogfilter.h"
#include "platform/core/clock.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/cursors.h"
#include "platform/gui/lists.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/levels.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/calltables.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/variables.h"

namespace {

// Carries out the script's dialog function: fundialog parses the call, then preload opens a window
// and registers a dialogrec, and later calls find that record by its reference number to display,
// view, query or dispose it. Display and view go through run and runwith: item variables are
// applied to the items, the dialog is shown and one wait runs, and after a display the items are
// written back to the variables. The registry owns the records, and closerecord is where they end,
// so code that lets events run must look its record up again. The filter procedures reach a live
// record through resourcedialogof.
enum : SInt16 {
  kErrBadWord = 2,
  kErrMissingVariable = 16,
  kErrParenExpected = 49,
  kErrNoSuchItem = 64,
  kErrCloseExpected = 88,
  kErrNotADialog = 149,
  kErrNotAList = 150,
  kErrNoDialogResource = 151,
};
enum : SInt16 { tkdisplay = 11077, tkdispose = 11078, tkpreload = 11262, tkview = 11362 };

constexpr OSType kKindTag = fourcc("kind");
constexpr OSType kListTag = fourcc("LIST");
constexpr SInt32 kResourceDialogKind = 124;
constexpr UInt32 kViewTicks = 60;

// One open dialog. The level index alone can't identify the opening handler, because a later
// handler may occupy the same index, so the level's serial is kept beside it.
struct dialogrec {
  SInt32 reference = 0;
  SInt16 dialogid = 0;
  DialogItemIndex itemcount = 0;
  Handle variables = nullptr;  // the opening handler's table
  SInt16 levelindex = -1;      // its level, -1 when it ran on none
  UInt32 levelserial = 0;
  DialogRef dialog = nullptr;
  GrafPtr savedport = nullptr;
  // One entry per item, item n at n - 1; sized in preload and not resized afterwards, so the
  // pointer resourcedialogof gives out holds while the record lives.
  std::vector<useritemdrawing> drawings;
  Handle running = nullptr;  // the table a display or view runs with, while it runs
};

// Live records by reference; a reference is never given twice, so a disposed one stays unknown.
std::map<SInt32, std::unique_ptr<dialogrec>>& registry() {
  static std::map<SInt32, std::unique_ptr<dialogrec>> records;
  return records;
}
SInt32 lastreference = 0;

// The pointer stays good while other records come and go, since the map holds each record by
// unique_ptr, but it dangles once closerecord has erased this one.
dialogrec* recordfor(SInt32 reference) {
  const auto found = registry().find(reference);
  return found != registry().end() ? found->second.get() : nullptr;
}

dialogrec* recordofwindow(WindowRef window) {
  if (window == nullptr || !IsValidWindowPtr(window)) return nullptr;
  // The reference constant of a foreign window may happen to equal a live reference, so the record
  // must also name this very window.
  dialogrec* record = recordfor(SInt32(GetWRefCon(window)));
  return record != nullptr && record->dialog == window ? record : nullptr;
}

// The level that runs with the table, searched from the current one down; -1 for none.
SInt16 levelholding(Handle table) {
  for (SInt16 i = mainglobals.levelindex; mainglobals.levelstack != nullptr && i >= 0; --i)
    if (levelat(i)->variables == table) return i;
  return -1;
}

// The record's table while its handler still runs (or when the caller hands in that very table);
// null once it has returned, so a released table is never touched.
Handle livetable(const dialogrec& record, Handle callers) {
  // Tested before the level, so a record opened on no level (-1) still works when the script's
  // running handler uses the same table.
  if (callers != nullptr && callers == record.variables) return callers;
  if (record.levelindex < 0 || record.levelindex > mainglobals.levelindex) return nullptr;
  const level* l = levelat(record.levelindex);
  // Serial and table must both match: the index may by now belong to another handler's level.
  return l->serial == record.levelserial && l->variables == record.variables ? record.variables : nullptr;
}

// Erasing destroys the record, so a caller must copy out what it still needs first, as dispose
// does with the saved port. An unknown reference is ignored.
void closerecord(SInt32 reference) {
  const auto found = registry().find(reference);
  if (found == registry().end()) return;
  DisposeDialog(found->second->dialog);
  registry().erase(found);
}

short setitemvariable(Handle table, DialogItemIndex item, std::string_view text) {
  varentry entry{};
  if (const short err = getitemvars(table, item, &entry, true, nullptr)) return err;
  Str255 s;
  SetPascal(s, text);
  return stringtofred(s, recordof(entry));
}

// The reverse of applyvariables: each item's present state goes into its variable, which is
// created if missing. The first error stops it, with the earlier variables already rewritten.
short writeback(dialogrec& record, Handle table) {
  for (DialogItemIndex n = 1; n <= record.itemcount; ++n)
    if (const short err = setitemvariable(table, n, getitemstring(record.dialog, n))) return err;
  return 0;
}

// Every item variable applied to its item; an edit text that selected its text has its variable
// rewritten at once. The first error, after which the rest are left.
short applyvariables(dialogrec& record, Handle table) {
  for (DialogItemIndex n = 1; n <= record.itemcount; ++n) {
    varentry entry{};
    // Variables are not created here, so the handler's table must still hold one for every item;
    // any lookup failure is reported as 16.
    if (getitemvars(table, n, &entry, false, nullptr) != 0) return kErrMissingVariable;
    std::string text;
    if (const short err = fredtostdstring(recordof(entry), &text)) return err;
    if (applyitemstring(record.dialog, n, text, &record.drawings[size_t(n - 1)]))
      if (const short err = setitemvariable(table, n, getitemstring(record.dialog, n))) return err;
  }
  return 0;
}

void bringup(dialogrec& record) {
  SetPort(GetWindowPort(record.dialog));
  SelectWindow(record.dialog);
}

// A hidden window is brought up by bringupdialog; one already visible is selected and drawn at
// once, without waiting for an update event.
void showdialog(const dialogrec& record) {
  Rect whole{};
  GetWindowPortBounds(record.dialog, &whole);
  InvalWindowRect(record.dialog, &whole);
  if (!IsWindowVisible(record.dialog)) {
    bringupdialog(record.dialog);
    return;
  }
  SelectWindow(record.dialog);
  setdefault(record.dialog);
  DrawDialog(record.dialog);
}

// Positions in an item string: the kind at 0, 'e' for enabled at 2, the text from 5. The string
// must have at least three characters here, and five for the substr in consoledisplay.
bool itemenabled(const std::string& itemstring) { return itemstring[2] == 'e'; }

// The console's dialog: the items listed and one reply read.
DialogItemIndex consoledisplay(const dialogrec& record) {
  std::vector<consoleitem> items;
  for (DialogItemIndex n = 1; n <= record.itemcount; ++n) {
    const std::string s = getitemstring(record.dialog, n);
    items.push_back({s[0], s.substr(5), itemenabled(s)});
  }
  // Item 1 is offered as the default reply only when it is an enabled button; otherwise 0 is
  // passed.
  const bool firstispressable = !items.empty() && items[0].kind == 'b' && items[0].enabled;
  return DialogItemIndex(consoleitems("dialog", std::to_string(record.dialogid), items, firstispressable ? 1 : 0));
}

bool isradio(DialogRef dialog, DialogItemIndex item) {
  DialogItemType type = 0;
  GetDialogItem(dialog, item, &type, nullptr);
  return itemkind(UInt8(type)) == kRadioButtonDialogItem;
}

// A check box hit flips (unless its control already flipped itself as it was clicked); a radio
// button hit is set and the radio buttons next to it cleared.
void presshit(const dialogrec& record, DialogItemIndex hit, SInt32 valuebefore) {
  if (hit < 1 || hit > record.itemcount) return;
  DialogItemType type = 0;
  GetDialogItem(record.dialog, hit, &type, nullptr);
  ControlRef control = gethand(record.dialog, hit);
  if (control == nullptr) return;
  if (itemkind(UInt8(type)) == kCheckBoxDialogItem) {
    // With 0 before the wait, a control now at 1 flipped itself and is left alone; one still at 0
    // is set to 1 here.
    if (GetControl32BitValue(control) == valuebefore) SetControl32BitValue(control, valuebefore != 0 ? 0 : 1);
  } else if (itemkind(UInt8(type)) == kRadioButtonDialogItem) {
    SetControl32BitValue(control, 1);
    // A radio group is an unbroken run of radio items. With radio buttons at 2 to 4, a check box
    // at 5 and radio buttons at 6 and 7, a hit on 3 clears 2 and 4 and leaves 6 and 7.
    for (DialogItemIndex n = DialogItemIndex(hit - 1); n >= 1 && isradio(record.dialog, n); --n) clearvalue(record.dialog, n);
    for (DialogItemIndex n = DialogItemIndex(hit + 1); n <= record.itemcount && isradio(record.dialog, n); ++n)
      clearvalue(record.dialog, n);
  }
}

// An item without a control contributes 0, which keeps item n at index n - 1.
std::vector<SInt32> controlvalues(const dialogrec& record) {
  std::vector<SInt32> values;
  for (DialogItemIndex n = 1; n <= record.itemcount; ++n) {
    ControlRef control = gethand(record.dialog, n);
    values.push_back(control != nullptr ? GetControl32BitValue(control) : 0);
  }
  return values;
}

// State shared between runwith, which arms it around ModalDialog, and PdialogRTviewproc, which
// reads it on each call.
struct viewstate {
  UInt32 deadline = 0;  // 0: disarmed
  bool handled = false;
};
viewstate view;

// Finds the 'DLOG' by id or name, opens the window and registers a record bound to the caller's
// table. Both resources are parsed before the window is made, so a missing or unreadable one fails
// with 151 and leaves nothing open.
short preload(fred* argument, SInt32 number, bool isnumber, Handle table, fred* value) {
  Handle dlog = nullptr;
  if (isnumber) {
    // Only the low 16 bits make the resource id: 65664 (65536 + 128) asks for 128.
    dlog = GetResource(fourcc("DLOG"), SInt16(number & 0xFFFF));
  } else {
    std::string name;
    if (const short err = fredtostdstring(argument, &name)) return err;
    Str255 pname;
    SetPascal(pname, name);
    dlog = GetNamedResource(fourcc("DLOG"), pname);
  }
  DialogTemplate d;
  if (dlog == nullptr || ReadDialogTemplate({*dlog, size_t(GetHandleSize(dlog))}, &d) != noErr)
    return kErrNoDialogResource;
  // GetNewDialog takes an id, so one found by name has its id read back from the resource.
  SInt16 id = 0;
  ResType type = 0;
  GetResInfo(dlog, &id, &type, nullptr);
  // The item list is parsed here just for its length, which becomes the record's item count.
  Handle ditl = GetResource(fourcc("DITL"), d.itemsid);
  std::vector<DialogItemTemplate> items;
  if (ditl == nullptr || ReadItemList({*ditl, size_t(GetHandleSize(ditl))}, &items) != noErr)
    return kErrNoDialogResource;
  // Taken before the dialog is made, so that dispose can return to the port the script was drawing
  // in.
  GrafPtr saved = nullptr;
  GetPort(&saved);
  DialogRef dialog = GetNewDialog(id);
  if (dialog == nullptr) return kErrNoDialogResource;
  auto record = std::make_unique<dialogrec>();
  record->dialogid = id;
  record->itemcount = DialogItemIndex(items.size());
  record->variables = table;
  exposecalltables();
  record->levelindex = levelholding(table);
  if (record->levelindex >= 0) record->levelserial = levelat(record->levelindex)->serial;
  record->dialog = dialog;
  record->savedport = saved;
  record->drawings.assign(items.size(), useritemdrawing::none);
  // Counting starts at 1, so 0 never names a record; fundialog relies on this when it passes 0 to
  // dispose for an argument that is no number.
  const SInt32 reference = ++lastreference;
  record->reference = reference;
  SetWRefCon(dialog, SRefCon(reference));
  SetWindowProperty(dialog, mainglobals.ownersignature, kKindTag, sizeof kResourceDialogKind, &kResourceDialogKind);
  // The move below empties the unique_ptr but leaves the record where it is, so this reference
  // stays good.
  dialogrec& kept = *record;
  registry()[reference] = std::move(record);
  longtofred(reference, value);
  // The record is already registered, so after an error here the dialog remains open until
  // checkdialogs or a dispose closes it.
  if (const short err = writeback(kept, table)) return err;
  // Drops every queued event, so clicks and keys made before the dialog opened don't act on it.
  FlushEvents(everyEvent, 0);
  return 0;
}

short runwith(dialogrec& record, Handle table, bool display, fred* value);

// Display and view: the variables applied, the dialog shown, one wait run.
short run(dialogrec& record, Handle callers, bool display, fred* value) {
  Handle table = livetable(record, callers);
  if (table == nullptr) return kErrNotADialog;
  const SInt32 reference = record.reference;
  // Lets resourcedialogof give the filter the table in use during the wait.
  record.running = table;
  const short err = runwith(record, table, display, value);
  // The record may have been closed during the wait, so it is found again by number and the old
  // reference is not touched.
  if (dialogrec* still = recordfor(reference)) still->running = nullptr;
  return err;
}

short runwith(dialogrec& record, Handle table, bool display, fred* value) {
  const SInt32 reference = record.reference;
  bringup(record);
  const short applied = applyvariables(record, table);
  showdialog(record);
  // An error in the variables is returned only after the dialog has been shown, with no wait run.
  if (applied != 0) return applied;
  DialogItemIndex hit = 0;
  // Taken after the variables were applied and before any click, so presshit can tell whether a
  // check box flipped itself.
  const std::vector<SInt32> before = controlvalues(record);
  if (display) {
    InitCursor();
    if (dialogsonconsole()) {
      hit = consoledisplay(record);
    } else {
      ModalDialog(PdialogRTmystdialog, &hit);
    }
  } else if (!dialogsonconsole()) {
    // 60 ticks is about a second. On the console a view waits for nothing and answers 0.
    view = viewstate{TickCount() + kViewTicks, false};
    ModalDialog(PdialogRTviewproc, &hit);
    view = viewstate{};
  }
  longtofred(hit, value);
  // Nothing of the record is read again unless it outlived the wait.
  if (!display || recordfor(reference) == nullptr) return 0;
  // A hit outside the items, such as 0, must not index the vector; presshit ignores it as well.
  presshit(record, hit, hit >= 1 && hit <= record.itemcount ? before[size_t(hit - 1)] : 0);
  return writeback(record, table);
}

short dispose(SInt32 reference, fred* value) {
  dialogrec* record = recordfor(reference);
  if (record == nullptr) return kErrNotADialog;
  GrafPtr saved = record->savedport;
  closerecord(reference);
  // The port's window may have been closed since preload, so the port is checked before it is made
  // current again.
  if (saved != nullptr && IsValidPort(saved)) SetPort(saved);
  longtofred(0, value);
  return 0;
}

// The lines selected in the list box of the item, from 1, separated by commas.
short hilitedlines(dialogrec& record, SInt32 item, fred* value) {
  if (item < 1 || item > record.itemcount) return kErrNoSuchItem;
  DialogItemType type = 0;
  GetDialogItem(record.dialog, DialogItemIndex(item), &type, nullptr);
  ListHandle list = GetControlListBox(gethand(record.dialog, DialogItemIndex(item)));
  // Only a list box control whose list carries the 'LIST' tag is accepted; any other item answers
  // 150.
  if (itemkind(UInt8(type)) != kResourceControlDialogItem || list == nullptr || (*list)->refCon != SInt32(kListTag))
    return kErrNotAList;
  std::string lines;
  Cell cell{0, 0};
  while (LGetSelect(true, &cell, list)) {
    if (!lines.empty()) lines += ',';
    lines += std::to_string(cell.v + 1);
    // LGetSelect searches from the given cell onward, so without this step it would find the same
    // row forever. Rows 0 and 2 selected give "1,3"; none selected gives empty text.
    cell = Cell{SInt16(cell.v + 1), 0};
  }
  return adopttexthand(guardedptrtohand(lines.data(), Size(lines.size())), value);
}

}  // namespace

short getitemvars(Handle table, SInt32 item, varentry* entry, bool create, long* position) {
  // Exactly enough for the longest name: "item", the 11 characters of -2147483648 and the closing
  // zero.
  char name[16];
  const int length = std::snprintf(name, sizeof name, "item%ld", long(item));
  Str255 pname;
  SetPascal(pname, std::string_view(name, size_t(length)));
  return namedvars(table, pname, create, entry, position);
}

// Expects the word, a left parenthesis, the command word, an argument, an item number for
// hilitedLines alone, and a right parenthesis. The commas may be missing. An unknown command word
// is refused only after the rest has parsed.
short fundialog(hier* h, atom* t, const char* source, Handle vars, long* used, fred* value) {
  const long w = funword(t);
  if (t[w + 1].token != tkleftparen) return kErrParenExpected;
  const SInt16 word = t[w + 2].token;
  long at = w + 3;
  if (t[at].token == tkcomma) ++at;
  fred argument{};
  long n = 0;
  if (const short err = expression(h, t + at, source, vars, &n, &argument)) return err;
  at += n;
  SInt32 number = 0;
  // Decides how preload searches: a number is a resource id, anything else a name. The other
  // commands need a number, since it is the reference.
  const bool isnumber = fredtolong(&argument, &number) == 0;
  SInt32 item = 0;
  short err = 0;
  if (word == tkhilitedlines) {
    if (t[at].token == tkcomma) ++at;
    err = readlongarg(h, t, source, vars, &at, &item);
  }
  if (err == 0 && t[at].token != tkrightparen) err = kErrCloseExpected;
  // From the evaluated argument on, each way out must release it: here for syntax errors, at the
  // end for all the commands.
  if (err != 0) {
    disposfred(&argument);
    return err;
  }
  *used = at + 1;
  dialogrec* record = isnumber ? recordfor(number) : nullptr;
  switch (word) {
    case tkpreload: err = preload(&argument, number, isnumber, vars, value); break;
    case tkdisplay:
    case tkview: err = record != nullptr ? run(*record, vars, word == tkdisplay, value) : short(kErrNotADialog); break;
    case tkdispose: err = dispose(isnumber ? number : 0, value); break;
    case tkhilitedlines: err = record != nullptr ? hilitedlines(*record, item, value) : short(kErrNotADialog); break;
    default: err = kErrBadWord; break;
  }
  disposfred(&argument);
  return err;
}

// Each pass takes the first record afresh, because closing it erases its map entry. Saved ports
// are not restored here, unlike in dispose.
void checkdialogs() {
  while (!registry().empty()) closerecord(registry().begin()->first);
}

bool isresourcedialog(WindowRef window) { return recordofwindow(window) != nullptr; }

bool resourcedialogof(WindowRef window, resourcedialogview* out) {
  dialogrec* record = recordofwindow(window);
  if (record == nullptr) return false;
  out->itemcount = record->itemcount;
  // Outside a display or view running is null, so the table is then given only while the opening
  // handler's level still exists. On failure *out is left untouched.
  out->variables = livetable(*record, record->running);
  out->drawings = record->drawings.data();
  return true;
}

// The first call within the deadline sets handled and returns false, so the dialog processes that
// event; the next call ends the wait with item 0. A call after the deadline ends it at once.
Boolean PdialogRTviewproc(DialogRef, EventRecord*, DialogItemIndex* itemHit) {
  if (view.deadline == 0) return false;
  if (view.handled || TickCount() > view.deadline) {
    *itemHit = 0;
    return true;
  }
  view.handled = true;
  return false;
}
