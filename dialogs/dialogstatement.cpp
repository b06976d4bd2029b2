// What the dialog commands share.
#include "dialogs/dialogstatement.h"

#include "dialogs/dialogshellroutes.h"
#include "dialogs/personpresent.h"

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/dialogs/dialogs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windows.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "system/longpaths.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"
#include "values/variables.h"

namespace {
constexpr short kBusyText = 70;
constexpr short kCancelText = 1;
}  // namespace

// Every route starts out null, so each caller tests its route before the call and does without it
// or takes a plain substitute.
dialogshellroutes dialogshell;

bool dialogrefused() {
  if (mainglobals.inbackground == 0 || mainglobals.currentdrag == 0) return false;
  putresulttext(kBusyText);
  return true;
}

short operandtext(hier* context, atom* atoms, const char* source, Handle variables, bool plainword, long* used,
                  Str255 out) {
  fred value{};
  *used = 0;
  // On an error the function returns with out untouched, and the value is not disposed of.
  const short err = plainword ? anyfact(context, atoms, source, variables, used, &value)
                              : expression(context, atoms, source, variables, used, &value);
  if (err != 0) return err;
  fredtotext(&value, out);
  // The value is released only after its text has been taken into out.
  disposfred(&value);
  return 0;
}

short placementclauses(hier* context, atom* atoms, const char* source, Handle variables, long* used, short* h,
                       short* v) {
  *h = -1;
  *v = -1;
  long at = 0;
  // Without this clause h and v stay at the pair that placedialog reads as the alert position.
  if (atoms[at].token == tkat) {
    long point = 0;
    if (const short err = getloc(context, atoms + at + 1, source, variables, &point, h, v)) return err;
    // One for the word `at` plus the tokens of the point: a point of three tokens moves on by
    // four.
    at += 1 + point;
  }
  // Both words must follow each other; a lone `without` is not counted in *used and is left to the
  // caller. The flag is only set here, never cleared.
  if (atoms[at].token == tkwithout && tokenahead(atoms + at, 1) == tkcancel) {
    mainglobals.withoutcancel = 1;
    at += 2;
  }
  *used = at;
  return 0;
}

void emptyresult() {
  if (mainglobals.resulttext != nullptr) SetHandleSize(mainglobals.resulttext, 0);
}

short cancelledtoit(Handle variables) {
  // If the result cannot be set, `it` is left as it was.
  if (const short err = putresulttext(kCancelText)) return err;
  const Str255 none{};
  return stringtoit(none, variables);
}

short chosenpathtoit(ConstStr255Param name, SInt16 volume, SInt32 folder, bool withcolon, Handle variables) {
  Handle path = nullptr;
  if (const SInt32 err = newgetlongpath(name, volume, folder, &path, nullptr)) return short(err);
  OSErr err = noErr;
  // The size test comes first because an empty path has no last byte to look at. "Disk:" stays as
  // it is, while "Disk:Folder" gets its colon.
  if (withcolon && (GetHandleSize(path) == 0 || (*path)[GetHandleSize(path) - 1] != ':')) err = PtrAndHand(":", path, 1);
  const short result = err != noErr ? short(kErrNoMemory) : handtoit(path, variables);
  // The path is disposed of here whether or not `it` could be set.
  DisposeHandle(path);
  return result;
}

void dimcurrentwindow(bool dim) {
  if (WindowRef window = mainglobals.current.window; window != nullptr && dialogshell.hiliteone != nullptr)
    dialogshell.hiliteone(window, dim ? false : true);
}

void enddialog(DialogRef dialog, GrafPtr saved) {
  // The transition needs a window that still exists, so hiding comes before disposal; a dialog
  // never shown skips it.
  if (dialogshell.hidewindow != nullptr && IsWindowVisible(dialog)) dialogshell.hidewindow(dialog);
  DisposeDialog(dialog);
  // The port is put back before the card is drawn, as the dialog's own port is gone by now.
  SetPort(saved);
  if (saved == nullptr || saved->pnVis < 0) return;  // a script that locked the screen draws later
  if (WindowRef window = mainglobals.current.window; window != nullptr && dialogshell.drawframe != nullptr)
    dialogshell.drawframe(window);
}

void bringengineforward() {
  if (dialogshell.bringapptofront != nullptr) dialogshell.bringapptofront(0);
  // Cleared directly, without waiting for an event. From here on dialogrefused answers false, so
  // the busy test has to come before this call.
  mainglobals.inbackground = 0;
}

// An installed test driver keeps dialogs in windows even when no person is present.
bool dialogsonconsole() { return DialogDriverForTesting() == nullptr && !personpresent(); }
