// The ask command and its entry dialog.
#include "dialogs/ask.h"

#include <string>

#include "commands/statementparts.h"
#include "dialogs/askicon.h"
#include "dialogs/choosers.h"
#include "dialogs/listchooser.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/entrydialog.h"
#include "dialogs/instrumentpicker.h"
#include "platform/core/pstring.h"
#include "properties/globalrows.h"
#include "script/evaluator.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/stringlists.h"
#include "values/variables.h"

namespace {

// Runs the ask statement and its counterpart for externals. comask sends the list, icon and
// instrument forms elsewhere and reads the clauses of the rest itself, while xask gets ready
// arguments; both then go through runask, which shows the entry or the save dialog. Two fields of
// mainglobals, hideextension and withoutcancel, carry choices past the argument lists, so they are
// reset around each statement lest one dialog's setting reach the next.
constexpr short kCancelText = 1;
constexpr size_t kLongestAnswer = 254;  // what the entry field gives back

enum : short { kEntryForm = 0, kFileForm = 1 };

// The name key of the typed text in signed decimal.
void passwordanswer(Str255 answer) {
  // The key is unsigned and the cast makes it signed, so 4294967295 is written as -1.
  UInt32 key = 0;
  getkey(answer, &key);
  SetPascal(answer, std::to_string(SInt32(key)));
}

// The instrument form: the prompt and the optional first instrument; words after them are not read.
short instrumentform(hier* context, atom* atoms, const char* source, Handle variables) {
  Str255 prompt;
  long used = 0;
  if (const short err = operandtext(context, atoms, source, variables, false, &used, prompt)) return err;
  long number = 1;
  if (atoms[used].token == tkwith) {
    fred value{};
    long more = 0;
    if (const short err = expression(context, atoms + used + 1, source, variables, &more, &value)) return err;
    SInt32 given = 0;
    // A value that does not convert, or a zero, leaves the first instrument at 1.
    if (fredtolong(&value, &given) == 0 && given != 0) number = given;
    disposfred(&value);
  }
  return askinstrument(prompt, number, variables);
}

// The file form: `it` gets the full path of the new file, or stays empty with result text 1 when
// the save dialog was cancelled.
short saveanswer(ConstStr255Param prompt, Str255 proposed, short h, short v, Handle variables) {
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  dimcurrentwindow(true);
  emptyresult();
  runask(kFileForm, prompt, proposed, h, v, name, false, &volume, &folder);
  dimcurrentwindow(false);
  // The name tells a cancel here, as runask returns 1 for the file form either way.
  if (name[0] == 0) return cancelledtoit(variables);
  return chosenpathtoit(name, volume, folder, false, variables);
}

}  // namespace

short comask(hier* context, atom* atoms, const char* source, Handle variables) {
  if (dialogrefused()) return 0;
  mainglobals.hideextension = 0;
  long at = 1;
  switch (atoms[at].token) {
    case tklist: return asklist(context, atoms + 2, source, variables);
    case tkiconword: return askicon(context, atoms + 2, source, variables);
    case tkinstrument: return instrumentform(context, atoms + 2, source, variables);
    default: break;
  }
  const bool password = atoms[at].token == tkpassword;
  const short kind = atoms[at].token == tkfile ? kFileForm : kEntryForm;
  if (password || kind == kFileForm) ++at;
  Str255 prompt;
  long used = 0;
  if (const short err = operandtext(context, atoms + at, source, variables, false, &used, prompt)) return err;
  at += used;
  Str255 answer{};
  if (atoms[at].token == tkwith) {
    if (const short err = operandtext(context, atoms + at + 1, source, variables, false, &used, answer)) return err;
    // The count in used starts after `with`, so the word itself adds one: `with` at 4 and a
    // default of one atom give 6.
    at += 1 + used;
  }
  short h = -1;
  short v = -1;
  if (const short err = placementclauses(context, atoms + at, source, variables, &used, &h, &v)) return err;
  at += used;
  // Both words must fit before either is passed over; a lone `hide` stays and ends in
  // kErrWordsLeft.
  if (kind == kFileForm && tokenahead(atoms + at, 1) == tkextension &&
      (atoms[at].token == tkhide || atoms[at].token == tkshow)) {
    mainglobals.hideextension = atoms[at].token == tkhide ? 2 : 1;
    at += 2;
  }
  if (!statementends(atoms[at].token)) {
    // No dialog will run to clear this, so it is cleared here.
    mainglobals.withoutcancel = 0;
    return kErrWordsLeft;
  }
  if (kind == kFileForm) return saveanswer(prompt, answer, h, v, variables);
  dimcurrentwindow(true);
  // Emptied before the dialog, so that OK leaves the result empty and a cancel can fill it
  // afterwards.
  emptyresult();
  const short item = runask(kind, prompt, answer, h, v, nullptr, password, nullptr, nullptr);
  dimcurrentwindow(false);
  // A cancelled password skips passwordanswer, so `it` is empty and not the key of an empty text.
  if (item == 2) {
    answer[0] = 0;
    if (const short err = putresulttext(kCancelText)) return err;
  } else if (password) {
    passwordanswer(answer);
  }
  return stringtoit(answer, variables);
}

short runask(short kind, ConstStr255Param prompt, Str255 answer, short h, short v, Str255 name, bool password,
             SInt16* volume, SInt32* folder) {
  if (name != nullptr) name[0] = 0;
  if (kind == kFileForm) {
    mainglobals.withoutcancel = 0;
    // The save dialog gets a copy of the default; the caller's answer stays unchanged in this
    // form.
    Str255 proposed;
    SetPascal(proposed, PascalView(answer));
    // A save dialog that did not run leaves the name empty, which is its cancel.
    runsavedialog(prompt, proposed, h, v, name, volume, folder);
    return 1;
  }
  bringengineforward();
  // A password field opens blank even when the statement gave a default.
  std::string text(password ? std::string() : std::string(PascalView(answer)));
  const short item = runentrydialog(PascalView(prompt), &text, password, h, v);
  // Cut before the copy into a Pascal string: 300 bytes typed come back as the first 254.
  if (text.size() > kLongestAnswer) text.resize(kLongestAnswer);
  SetPascal(answer, text);
  mainglobals.withoutcancel = 0;
  return item;
}

short xask(short kind, ConstStr255Param prompt, Str255 answer, short h, short v, Str255 resulttext, bool password,
           SInt16* volume, SInt32* folder) {
  mainglobals.hideextension = 0;
  if (resulttext != nullptr) resulttext[0] = 0;
  Str255 name{};
  dimcurrentwindow(true);
  const short item = runask(kind, prompt, answer, h, v, name, password, volume, folder);
  dimcurrentwindow(false);
  // The item is always 1 for the save dialog, so its cancel is read from the empty name.
  const bool cancelled = kind == kFileForm ? name[0] == 0 : item == 2;
  if (kind == kFileForm && !cancelled && resulttext != nullptr) SetPascal(resulttext, PascalView(name));
  if (cancelled) {
    answer[0] = 0;
    // The text goes into the caller's buffer, where comask would set the result itself.
    if (resulttext != nullptr) SetPascal(resulttext, PascalView(resultstr(kCancelText)));
  } else if (password) {
    passwordanswer(answer);
  }
  return item;
}
