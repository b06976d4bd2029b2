// The answer command and its button dialog.
#include "dialogs/answer.h"

#include <array>
#include <string>
#include <vector>

#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "dialogs/buttondialog.h"
#include "dialogs/choosers.h"
#include "dialogs/programchooser.h"
#include "dialogs/dialogstatement.h"
#include "platform/core/pstring.h"
#include "platform/gui/screens.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "values/stringlists.h"
#include "values/variables.h"

namespace {

constexpr short kErrOfInButtonForm = 120;
constexpr short kErrNotTypeOrExtension = 121;
constexpr short kMostExtensions = 10;
constexpr short kErrChosenWithoutName = 237;

// The prompt of the dialog and of the choosers, kept from one statement to the next.
Str255 prompttext;

short answerkind(SInt16 token) {
  switch (token) {
    case tkfile: return 1;
    case tkfolder: return 2;
    case tkvolume: return 3;
    case tkpicture: return 4;
    default: return 0;
  }
}

bool clausestart(SInt16 token) { return token == tkwith || token == tkof; }

// The values of one clause, separated by commas or by `or` (an `or` before `with` or `of` starts
// the next clause instead); at most `room` are kept.
short clausevalues(hier* context, atom* atoms, const char* source, Handle variables, long* at, int room,
                   std::vector<std::string>* values) {
  for (;;) {
    if (int(values->size()) == room) return 0;
    Str255 text;
    long used = 0;
    if (const short err = operandtext(context, atoms + *at, source, variables, true, &used, text)) return err;
    values->emplace_back(PascalView(text));
    *at += used;
    const SInt16 next = atoms[*at].token;
    if (next == tkcomma || (next == tkor && !clausestart(tokenahead(atoms + *at, 1))))
      ++*at;
    else
      return 0;
  }
}

// The chooser forms: `it` gets the full path of the item chosen (a folder's ending in a colon), or
// stays empty with result text 1 when nothing was chosen.
short chooseranswer(short kind, size_t count, const std::array<Str255, 3>& types,
                    const std::vector<std::string>& extensions, short h, short v, Handle variables) {
  mainglobals.withoutcancel = 0;
  setchooserextensions(extensions);
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  dimcurrentwindow(true);
  emptyresult();
  const short chosen = runanswer(kind, short(count), types[0], types[1], types[2], h, v, name, &volume, &folder);
  dimcurrentwindow(false);
  setchooserextensions({});
  prompttext[0] = 0;
  if (chosen == 0) return cancelledtoit(variables);
  if (name[0] == 0) return kErrChosenWithoutName;
  return chosenpathtoit(name, volume, folder, kind == 2, variables);
}

}  // namespace

short comanswer(hier* context, atom* atoms, const char* source, Handle variables) {
  if (dialogrefused()) return 0;
  prompttext[0] = 0;
  long at = 1;
  const short kind = answerkind(atoms[at].token);
  if (kind != 0) ++at;
  if (kind == 4 && atoms[at].token == tkfile) ++at;
  const bool programform = atoms[at].token == tkprogram && !statementends(tokenahead(atoms + at, 1));
  long used = 0;
  if (const short err = operandtext(context, atoms + at, source, variables, false, &used, prompttext)) return err;
  if (programform) return answerprogram(context, atoms + at, source, variables);
  at += used;
  if (atoms[at].token == tkof) {
    if (kind == 0) return kErrOfInButtonForm;
    const SInt16 next = tokenahead(atoms + at, 1);
    if (next != tktypeword && next != tkextension) return kErrNotTypeOrExtension;
  }
  std::vector<std::string> values;      // buttons, or the chooser's file types
  std::vector<std::string> extensions;  // the chooser's extensions
  for (int clause = 0; clause < 2; ++clause) {
    if (clause == 1) {
      if (atoms[at].token != tkor || !clausestart(tokenahead(atoms + at, 1))) break;
      ++at;
    }
    if (!clausestart(atoms[at].token)) break;
    if (kind == 0 && atoms[at].token == tkof) return kErrOfInButtonForm;
    std::vector<std::string>* into = &values;
    int room = 3;
    if (kind != 0) {
      // The introducing word and the one after it (`type` or `extension`) are skipped.
      if (tokenahead(atoms + at, 1) == tkextension) {
        into = &extensions;
        room = kMostExtensions;
      }
      ++at;
      if (statementends(atoms[at].token)) return kErrWordsLeft;
    }
    ++at;
    if (const short err = clausevalues(context, atoms, source, variables, &at, room, into)) return err;
  }
  short h = -1;
  short v = -1;
  if (const short err = placementclauses(context, atoms + at, source, variables, &used, &h, &v)) return err;
  at += used;
  if (!statementends(atoms[at].token)) {
    mainglobals.withoutcancel = 0;
    return kErrWordsLeft;
  }
  std::array<Str255, 3> given{};
  for (size_t i = 0; i < values.size(); ++i) SetPascal(given[i], values[i]);
  if (kind != 0) return chooseranswer(kind, values.size(), given, extensions, h, v, variables);
  short count = short(values.size());
  if (count == 0) {
    SetPascal(given[0], PascalView(upstrsrc(1)));
    count = 1;
  }
  dimcurrentwindow(true);
  emptyresult();
  const short item = runanswer(0, count, given[0], given[1], given[2], h, v, nullptr, nullptr, nullptr);
  dimcurrentwindow(false);
  prompttext[0] = 0;
  // Item 1 is the last name written, item 2 the one before it, item 3 the first.
  const short index = short(count - item);
  return stringtoit(index >= 0 && index < count ? given[size_t(index)] : given[0], variables);
}

short runanswer(short kind, short count, ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3, short h,
                short v, Str255 name, SInt16* volume, SInt32* folder) {
  mainglobals.hideextension = 0;
  if (kind != 0) return runchooser(kind, prompttext, count, b1, b2, b3, h, v, name, volume, folder);
  if (name != nullptr) name[0] = 0;
  bringengineforward();
  const std::array<ConstStr255Param, 3> given{b1, b2, b3};
  std::vector<std::string> buttons;  // left to right, as written
  for (short i = 0; i < count && i < 3; ++i) buttons.emplace_back(given[size_t(i)] ? PascalView(given[size_t(i)]) : "");
  const short item = runbuttondialog(PascalView(prompttext), buttons, h, v);
  mainglobals.withoutcancel = 0;
  return item;
}

short xanswer(ConstStr255Param prompt, short count, ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3) {
  SetPascal(prompttext, prompt ? PascalView(prompt) : "");
  Str255 ok;
  if (count <= 0) {
    SetPascal(ok, PascalView(upstrsrc(1)));
    b1 = ok;
    count = 1;
  }
  // Centred on the main screen.
  const Rect screen = GetMainScreenBounds();
  dimcurrentwindow(true);
  const short item = runanswer(0, count, b1, b2, b3, short((screen.left + screen.right) / 2),
                               short((screen.top + screen.bottom) / 2), nullptr, nullptr, nullptr);
  dimcurrentwindow(false);
  return item;
}
