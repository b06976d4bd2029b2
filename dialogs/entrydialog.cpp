// The entry dialog of ask: dialog 130 in a window, or the console.
#include "dialogs/entrydialog.h"

#include <algorithm>

#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "dialogs/passwordfilter.h"
#include "dialogs/textlines.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"

namespace {

// Asks for one line of text and returns the number of the button pressed. runentrydialog fills the
// prompt and the field, lets adjustask fit the window to them, places and shows the dialog, then
// loops on modal events until OK or Cancel. A password does not come from the field: its
// characters are gathered in passte(), which is emptied before and after. Without a window to use,
// the same question goes to the console.
constexpr SInt16 kAskDialog = 130;
constexpr DialogItemIndex kPromptItem = 3, kEntryItem = 4;
constexpr SInt16 kLineHeight = 16;

}  // namespace

// Measures the text already in the items, so both must be filled before the call. With 3 prompt
// lines and 2 entry lines the window grows by 48 pixels: the prompt step moves entry and buttons
// down 32, the entry step stretches the field by 16 and moves the buttons 16 more.
void adjustask(DialogRef dialog) {
  const long p = std::min(13L, itemlines(dialog, kPromptItem));
  const long e = std::min(14 - p, itemlines(dialog, kEntryItem));
  if (p <= 1 && e <= 1) return;
  growwindow(dialog, SInt16((p + e - 2) * kLineHeight));
  if (p > 1) {
    const SInt16 d = SInt16((p - 1) * kLineHeight);
    movebuttonsdown(dialog, d, {1, 2});
    moveitemedges(dialog, kEntryItem, d, d);
    moveitemedges(dialog, kPromptItem, 0, d);
  }
  if (e > 1) {
    const SInt16 d = SInt16((e - 1) * kLineHeight);
    moveitemedges(dialog, kEntryItem, 0, d);
    movebuttonsdown(dialog, d, {1, 2});
  }
}

short runentrydialog(std::string_view prompt, std::string* text, bool password, short h, short v) {
  const bool cancellable = mainglobals.withoutcancel == 0;
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(kAskDialog);
  // GetNewDialog failing ends here too, so the question is still asked when the window cannot be
  // made.
  if (dialog == nullptr)
    return short(consoletext(password ? "password" : "ask", prompt, text, password, cancellable));
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  Str255 given;
  if (!password) {
    SetPascal(given, *text);
    setext(dialog, kEntryItem, given);
  }
  SetPascal(given, prompt);
  setext(dialog, kPromptItem, given);
  SetPort(GetWindowPort(dialog));
  adjustask(dialog);
  placedialog(dialog, h, v);
  SelectDialogItemText(dialog, kEntryItem, 0, 32767);
  if (cancellable) SetDialogCancelItem(dialog, 2);
  passte().clear();
  bringupdialog(dialog);
  DialogItemIndex item = 0;
  // The window test ends the loop if the dialog goes away without a button, and item is then still
  // 0.
  while (item != 1 && item != 2 && IsDialogWindow(dialog))
    MovableModalDialog(dialog, password ? PtransMPpassfilter : PdialogRTstdialog, &item);
  if (password) {
    *text = passte();
    passte().clear();
  } else {
    // This runs for Cancel as well as OK, so *text is overwritten in both cases.
    Str255 typed;
    getext(dialog, kEntryItem, typed, 255);
    text->assign(PascalView(typed));
  }
  enddialog(dialog, saved);
  return item;
}
