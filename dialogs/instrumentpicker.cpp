// The instrument picker: the sound bank's instruments in dialog 680 with the list choosers'
// filter, or on the console.
#include "dialogs/instrumentpicker.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "dialogs/listchooser.h"
#include "dialogs/textlines.h"
#include "media/sound/tunes.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/lists.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/variables.h"

namespace {

// Lets the user choose an instrument of the sound bank and stores its number in `it`.
// askinstrument finds the starting instrument, then asks through windowinstrument or, without a
// dialog, consoleinstrument. Both answer with an index into the same bank vector, or with nothing
// for Cancel, and numbertoit or cancelledtoit turns that into the result. The list's rows are made
// in bank order, so a row number is also a bank index.
constexpr SInt16 kInstrumentDialog = 680;
constexpr DialogItemIndex kOK = 1, kCancel = 2, kListItem = 3, kPromptItem = 4;
constexpr long kLongestPrompt = 13;  // lines the dialog grows for; a longer prompt is cut
constexpr SInt16 kLineHeight = 16;
constexpr const char* kButtonNames[] = {"OK", "Cancel"};

using instrumentbank = std::vector<bankinstrument>;

// A sound bank's preset names are at most 20 characters, so a row fits a list cell.
std::string rowof(const bankinstrument& instrument) { return std::to_string(instrument.number) + " " + instrument.name; }

// The instrument a reply names by its number (leading zeros allowed) or by its name, apart from
// case.
std::optional<size_t> namedinstrument(const instrumentbank& bank, std::string_view reply) {
  const bool digits = !reply.empty() && reply.find_first_not_of("0123456789") == std::string_view::npos;
  const size_t first = digits ? std::min(reply.find_first_not_of('0'), reply.size() - 1) : 0;
  const bool number = digits && reply.size() - first <= 6;
  const int asked = number ? std::stoi(std::string(reply.substr(first))) : 0;
  for (size_t i = 0; i < bank.size(); ++i)
    if (number ? bank[i].number == asked : MacRomanEqualCaseless(bank[i].name, reply)) return i;
  return std::nullopt;
}

// A prompt of several lines: the window grows by the lines beyond the first, the list and the
// buttons move down.
void growforprompt(DialogRef dialog) {
  const long lines = std::min(kLongestPrompt, itemlines(dialog, kPromptItem));
  if (lines <= 1) return;
  const SInt16 d = SInt16((lines - 1) * kLineHeight);
  growwindow(dialog, d);
  moveitemedges(dialog, kPromptItem, 0, d);
  moveitemedges(dialog, kListItem, d, d);
  movebuttonsdown(dialog, d, {kOK, kCancel});
}

// The list's row chosen with OK or a double click; none for Cancel or when no list could be made.
std::optional<size_t> pickfromlist(DialogRef dialog, const instrumentbank& bank, size_t selected) {
  Rect box{};
  getdlgrect(dialog, kListItem, &box);
  ListHandle list = newdialoglist(dialog, box);
  if (list == nullptr) return std::nullopt;
  std::vector<std::string> rows;
  for (const bankinstrument& instrument : bank) rows.push_back(rowof(instrument));
  filldialoglist(list, rows);
  (*list)->selFlags = lOnlyOne;
  // The row must be selected before LAutoScroll, which scrolls to bring the selection into view.
  LSetSelect(true, Cell{SInt16(selected), 0}, list);
  LAutoScroll(list);
  EventHandlerRef wheel = holddialoglist(dialog, list);
  bringupdialog(dialog);
  drawdialoglist(dialog, list);
  const DialogItemIndex item = runlistdialog(dialog, list, 0, true);
  std::optional<size_t> chosen;
  // The search starts at the first cell and must come before releasedialoglist, after which the
  // list is no longer to be used.
  if (Cell cell{0, 0}; item == kOK && LGetSelect(true, &cell, list)) chosen = size_t(cell.v);
  releasedialoglist(dialog, list, wheel);
  return chosen;
}

std::optional<size_t> windowinstrument(DialogRef dialog, ConstStr255Param prompt, const instrumentbank& bank,
                                       size_t selected) {
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // Undone by the second call below, which has to be reached whatever the choice was.
  dimcurrentwindow(true);
  SetPort(GetWindowPort(dialog));
  setext(dialog, kPromptItem, prompt);
  // Grown before it is placed, so that the placing works with the final size.
  growforprompt(dialog);
  placedialog(dialog, -1, -1);
  SetDialogCancelItem(dialog, kCancel);
  const std::optional<size_t> chosen = pickfromlist(dialog, bank, selected);
  dimcurrentwindow(false);
  enddialog(dialog, saved);
  return chosen;
}

short numbertoit(SInt32 number, Handle variables) {
  varentry it{};
  if (const short err = getitvars(variables, &it)) return err;
  fred value{};
  if (const short err = longtonewfred(number, &value)) return err;
  const short err = fredtofred(&value, recordof(it));
  // The temporary number is disposed of whether or not the copy into `it` succeeded; the copy's
  // error is what is returned.
  disposfred(&value);
  return err;
}

}  // namespace

// The bank must not be empty and selected must lie within it, which askinstrument sees to. An
// empty reply or the end of input counts as OK and keeps the selected instrument.
std::optional<size_t> consoleinstrument(ConstStr255Param prompt, const instrumentbank& bank, size_t selected) {
  consolemessage("instrument", PascalView(prompt));
  for (const bankinstrument& instrument : bank) consolesay("  " + rowof(instrument));
  consolesay("selected: " + rowof(bank[selected]));
  consolesay(std::string(kButtonNames[0]) + " (default)  " + kButtonNames[1] + " (cancel)");
  std::string reply;
  while (consoleread(&reply)) {
    // Button names are tried before instrument names, so an instrument called "OK" could be chosen
    // by its number alone.
    if (reply.empty() || MacRomanEqualCaseless(reply, kButtonNames[0])) return selected;
    if (consoleescape(reply) || MacRomanEqualCaseless(reply, kButtonNames[1])) return std::nullopt;
    if (const std::optional<size_t> named = namedinstrument(bank, reply)) return named;
    consolesay("instrument: no instrument or button \"" + reply +
               "\": reply with an instrument's number or name, or a button's name");
  }
  return selected;
}

short askinstrument(ConstStr255Param prompt, long number, Handle variables) {
  const instrumentbank bank = bankinstruments();
  const auto initial = std::find_if(bank.begin(), bank.end(), [number](const bankinstrument& b) { return b.number == number; });
  // An unknown number, or an empty bank, returns without asking and leaves `it` and withoutcancel
  // as they were.
  if (initial == bank.end()) return 0;
  const size_t selected = size_t(initial - bank.begin());
  bringengineforward();
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(kInstrumentDialog);
  const std::optional<size_t> chosen =
      dialog != nullptr ? windowinstrument(dialog, prompt, bank, selected) : consoleinstrument(prompt, bank, selected);
  // Reset after both ways of asking and before the result is stored, so it is cleared for Cancel
  // and for errors too.
  mainglobals.withoutcancel = 0;
  if (!chosen) return cancelledtoit(variables);
  return numbertoit(bank[*chosen].number, variables);
}
