// The alert command and the modal standard alert.
#include "dialogs/alert.h"

#include <array>
#include <string>
#include <vector>

#include "commands/statementparts.h"
#include "dialogs/alertsheet.h"
#include "dialogs/cancelbutton.h"
#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/modalloop.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs/standardalert.h"
#include "platform/gui/draw/port.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stringlists.h"
#include "values/variables.h"

namespace {

constexpr SInt16 kIconItemLists = 1128;  // note, stop, caution

short alertkind(SInt16 token) {
  switch (token) {
    case tkstop: return kStopAlert;
    case tknote: return kNoteAlert;
    case tkcaution: return kCautionAlert;
    case tkplain: return kPlainAlert;
    default: return -1;
  }
}

// The button names of `with`: up to three operands separated by commas or `or`.
short buttonnames(hier* context, atom* atoms, const char* source, Handle variables, long* at,
                  std::vector<std::string>* names) {
  for (;;) {
    Str255 text;
    long used = 0;
    if (const short err = operandtext(context, atoms + *at, source, variables, true, &used, text)) return err;
    if (names->size() < 3) names->emplace_back(PascalView(text));
    *at += used;
    if (atoms[*at].token != tkcomma && atoms[*at].token != tkor) return 0;
    ++*at;
  }
}

// `time [out [after]] <seconds> [seconds|secs]`; the tokens read go to *at.
short timeoutclause(hier* context, atom* atoms, const char* source, Handle variables, long* at, long* seconds) {
  ++*at;
  if (atoms[*at].token == tkout) {
    ++*at;
    if (atoms[*at].token == tkafter) ++*at;
  }
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + *at, source, variables, &used, &value)) return err;
  SInt32 n = 0;
  const short err = fredtolong(&value, &n);
  disposfred(&value);
  if (err != 0) return err;
  *at += used;
  if (atoms[*at].token == tkseconds) ++*at;
  *seconds = n > 0 ? n : 0;
  return 0;
}

// The first count buttons' titles, left to right as written; an absent one is empty.
std::vector<std::string> buttontitles(const std::array<ConstStr255Param, 3>& given, int count) {
  std::vector<std::string> titles;
  for (int i = 0; i < count; ++i) titles.emplace_back(given[size_t(i)] != nullptr ? PascalView(given[size_t(i)]) : "");
  return titles;
}

short consolealert(ConstStr255Param message, ConstStr255Param explanation, int count,
                   const std::array<ConstStr255Param, 3>& given, long timeout) {
  const std::vector<std::string> onscreen = buttontitles(given, count);
  std::string prompt(message != nullptr ? PascalView(message) : "");
  if (explanation != nullptr && explanation[0] > 0) prompt += "\r" + std::string(PascalView(explanation));
  const int position = consolebuttons("alert", prompt, onscreen, count,
                                      cancelposition(onscreen, mainglobals.withoutcancel != 0), timeout);
  return short(count - position + 1);
}

}  // namespace

void overlayicon(DialogRef alert, short kind) {
  static constexpr std::array<SInt16, 3> kListOfKind{1, 0, 2};  // stop, note, caution → 1129, 1128, 1130
  if (kind < kStopAlert || kind > kCautionAlert) return;
  Handle list = GetResource(fourcc("DITL"), SInt16(kIconItemLists + kListOfKind[size_t(kind)]));
  if (list != nullptr) AppendDITL(alert, std::string_view(*list, size_t(GetHandleSize(list))));
}

short comalert(hier* context, atom* atoms, const char* source, Handle variables) {
  if (dialogrefused()) return 0;
  long at = 1;
  const bool sheet = atoms[at].token == tksheet;
  if (sheet) ++at;
  short kind = alertkind(atoms[at].token);
  if (kind >= 0)
    ++at;
  else
    kind = kNoteAlert;
  Str255 message;
  long used = 0;
  if (const short err = operandtext(context, atoms + at, source, variables, false, &used, message)) return err;
  at += used;
  Str255 explanation{};
  if (atoms[at].token == tkexplain) {
    if (const short err = operandtext(context, atoms + at + 1, source, variables, false, &used, explanation)) return err;
    at += 1 + used;
  }
  std::vector<std::string> names;
  if (atoms[at].token == tkwith) {
    ++at;
    if (const short err = buttonnames(context, atoms, source, variables, &at, &names)) return err;
  }
  if (atoms[at].token == tkwithout && tokenahead(atoms + at, 1) == tkcancel) {
    mainglobals.withoutcancel = 1;
    at += 2;
  }
  long timeout = 0;
  if (atoms[at].token == tktime) {
    if (const short err = timeoutclause(context, atoms, source, variables, &at, &timeout)) {
      mainglobals.withoutcancel = 0;
      return err;
    }
  }
  if (!statementends(atoms[at].token)) {
    mainglobals.withoutcancel = 0;
    return kErrWordsLeft;
  }
  if (names.empty()) names.emplace_back(PascalView(upstrsrc(1)));
  std::array<Str255, 3> given{};
  for (size_t i = 0; i < names.size(); ++i) SetPascal(given[i], names[i]);
  const short count = short(names.size());
  const short item = runalert(message, explanation, kind, sheet, count, given[0], count > 1 ? given[1] : nullptr,
                              count > 2 ? given[2] : nullptr, timeout);
  // Item 1 is the last name written, item 2 the one before it, item 3 the first.
  const short index = short(count - item);
  Str255 answer{};
  if (item >= 1 && index >= 0) SetPascal(answer, PascalView(given[size_t(index)]));
  return stringtoit(answer, variables);
}

short runalert(ConstStr255Param message, ConstStr255Param explanation, short kind, bool sheet, short count,
               ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3, long timeout) {
  const std::array<ConstStr255Param, 3> given{b1, b2, b3};
  AlertStdAlertParamRec param;
  param.defaultText = nullptr;
  if (count >= 1 && count <= 3) {
    param.defaultText = given[size_t(count - 1)];
    if (count >= 2) param.cancelText = given[size_t(count - 2)];
    if (count == 3) param.otherText = given[0];
    param.cancelButton = cancelitem(buttontitles(given, count), mainglobals.withoutcancel != 0);
  }
  if (sheet) {
    if (WindowRef target = sheettarget()) {
      runalertsheet(target, message, explanation, kind, param, timeout);
      mainglobals.withoutcancel = 0;
      return 0;
    }
  }
  bringengineforward();
  if (dialogsonconsole()) {
    const short item = consolealert(message, explanation, count >= 1 && count <= 3 ? count : 0, given, timeout);
    mainglobals.withoutcancel = 0;
    return item;
  }
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  dimcurrentwindow(true);
  const bool plain = timeout == 0;
  const ConstStr255Param explained = explanation != nullptr && explanation[0] > 0 ? explanation : nullptr;
  DialogRef alert = nullptr;
  DialogItemIndex item = 0;
  if (CreateStandardAlert(plain ? AlertType(kAlertPlainAlert) : AlertType(kind), message, explained, &param, &alert) == noErr) {
    if (plain) overlayicon(alert, kind);
    SetDialogTimeout(alert, 1, UInt32(timeout));
    bringupdialog(alert);
    RunStandardAlert(alert, PdialogRTstdialog, &item);
  }
  mainglobals.withoutcancel = 0;
  dimcurrentwindow(false);
  if (alert != nullptr)
    enddialog(alert, saved);
  else
    SetPort(saved);
  return item;
}
