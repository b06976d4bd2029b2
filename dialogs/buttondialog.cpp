// The button dialog of answer: dialog 650 with its buttons laid out right to left, or the console.
#include "dialogs/buttondialog.h"

#include <algorithm>
#include <array>
#include <span>

#include "dialogs/cancelbutton.h"
#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "dialogs/textlines.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"

namespace {

// Asks a question with one to three buttons and returns the item number of the one pressed. The
// console answers when dialogs go there or dialog 650 can't be loaded; otherwise the texts are set
// first, since both the growth for the prompt and the button widths are measured from them. Growth
// comes before the layout, which reads the dialog's size. Names arrive left to right while items
// count from the right, so both paths convert between the two.
constexpr SInt16 kAnswerDialog = 650;
constexpr DialogItemIndex kPromptItem = 4;
constexpr SInt16 kNarrowest = 70, kMargin = 24, kGap = 10, kLineHeight = 16, kMostGrowth = 208;

// The width a button asks for its title, never below 70.
SInt16 bestwidth(DialogRef dialog, DialogItemIndex item) {
  Rect best{};
  ControlRef control = gethand(dialog, item);
  if (control == nullptr || GetBestControlRect(control, &best, nullptr) != noErr) return kNarrowest;
  return std::max<SInt16>(kNarrowest, SInt16(best.right - best.left));
}

}  // namespace

void adjustanswer(DialogRef dialog) {
  Str255 prompt;
  GetDialogItemText(dialog, kPromptItem, prompt);
  Rect box{};
  getdlgrect(dialog, kPromptItem, &box);
  // Only the box's width should decide how the prompt wraps, so its height is opened far beyond
  // what a Str255 can fill.
  box.top = 0;
  box.bottom = 29000;
  const long n = getlines(prompt, box);
  if (n < 2) return;
  // Four lines give 3 * 16 = 48. Fourteen lines give 13 * 16 = 208, the cap, so growth stops there
  // without a jump.
  const SInt16 d = n >= 15 ? kMostGrowth : SInt16((n - 1) * kLineHeight);
  growwindow(dialog, d);
  movebuttonsdown(dialog, d, {1, 2, 3});
  moveitemedges(dialog, kPromptItem, 0, d);
}

void layoutanswerbuttons(DialogRef dialog, int count, std::array<SInt16, 3> w) {
  SInt16 width = 0, height = 0;
  dialogsize(dialog, &width, &height);
  if (count == 1) {
    w[0] = std::min<SInt16>(w[0], SInt16(width - 48));
  } else if (count == 2) {
    // 58 is both margins and one gap. In a dialog 400 wide, room is 342.
    const SInt16 room = SInt16(width - 58);
    const SInt16 over = SInt16(w[0] + w[1] - room);
    if (over > 0) {
      if (room / 2 >= w[0]) {
        w[1] = SInt16(w[1] - over);
      } else if (room / 2 >= w[1]) {
        w[0] = SInt16(w[0] - over);
      } else {
        // Neither button fits in half the room, so both shrink. With room 342 and widths 200 and
        // 220, over is 78: the first loses 200 * 39 / 220, cut to 35, and becomes 165, and the
        // second takes the remaining 177.
        w[0] = std::max<SInt16>(kNarrowest, SInt16(w[0] - SInt16(float(w[0]) * (float(over) * 0.5f) / float(w[1]))));
        w[1] = std::max<SInt16>(kNarrowest, SInt16(room - w[0]));
      }
    }
  } else {
    const SInt16 room = SInt16(width - 68);
    const SInt16 over = SInt16(w[0] + w[1] + w[2] - room);
    if (over > 0) {
      const SInt16 t = SInt16(room / 3);
      // A button within a third of the room keeps its width and the wider ones give way. All three
      // can't fit here, because over would then not be positive.
      const bool fits1 = t >= w[0], fits2 = t >= w[1], fits3 = t >= w[2];
      const auto atleast = [](int x) { return std::max<SInt16>(kNarrowest, SInt16(x)); };
      if (fits1 && fits2) {
        w[2] = SInt16(room - w[0] - w[1]);
      } else if (fits1 && fits3) {
        w[1] = SInt16(room - w[0] - w[2]);
      } else if (fits1) {
        w[1] = atleast(w[1] - over / 2);
        w[2] = SInt16(room - w[0] - w[1]);
      } else if (fits2 && fits3) {
        w[0] = SInt16(w[0] - over);
      } else if (fits2) {
        w[0] = atleast(w[0] - over / 2);
        w[2] = SInt16(room - w[1] - w[0]);
      } else if (fits3) {
        w[0] = atleast(w[0] - over / 2);
        w[1] = SInt16(room - w[2] - w[0]);
      } else {
        // The third button takes the remainder, which absorbs the rounding. With room 332 and
        // widths 120, 130 and 150, d is 22 and the result is 98, 108 and 126.
        const SInt16 d = SInt16(over / 3);
        w[0] = atleast(w[0] - d);
        w[1] = atleast(w[1] - d);
        w[2] = SInt16(room - w[0] - w[1]);
      }
    }
  }
  SInt16 right = SInt16(width - kMargin);
  for (int i = 0; i < count; ++i) {
    const Rect r{SInt16(height - 40), SInt16(right - w[size_t(i)]), SInt16(height - 20), right};
    SetDialogItemRect(dialog, DialogItemIndex(i + 1), &r);
    right = SInt16(r.left - kGap);
  }
}

short runbuttondialog(std::string_view prompt, const std::vector<std::string>& buttons, short h, short v) {
  const int count = std::clamp<int>(int(buttons.size()), 1, 3);
  const std::span<const std::string> written = std::span(buttons).first(std::min(buttons.size(), size_t(count)));
  const bool withoutcancel = mainglobals.withoutcancel != 0;
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(kAnswerDialog);
  if (dialog == nullptr) {
    const int position = consolebuttons("answer", prompt, written, count, cancelposition(written, withoutcancel));
    // Turns a position from the left into an item from the right: of three buttons, position 3 is
    // item 1 and position 1 is item 3.
    return short(count - position + 1);
  }
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  Str255 text;
  SetPascal(text, prompt);
  setext(dialog, kPromptItem, text);
  SetPort(GetWindowPort(dialog));
  adjustanswer(dialog);
  placedialog(dialog, h, v);
  // Item 1 is the last name written, at the right; the others stand to its left.
  std::array<SInt16, 3> widths{};
  for (int i = 0; i < 3; ++i) {
    const DialogItemIndex item = DialogItemIndex(i + 1);
    if (i >= count) {
      HideDialogItem(dialog, item);
      continue;
    }
    // With three names, item 1 takes buttons[2] and item 3 takes buttons[0].
    SetPascal(text, buttons[size_t(count - 1 - i)]);
    setext(dialog, item, text);
    widths[size_t(i)] = bestwidth(dialog, item);
  }
  layoutanswerbuttons(dialog, count, widths);
  if (const short cancel = cancelitem(written, withoutcancel)) SetDialogCancelItem(dialog, cancel);
  bringupdialog(dialog);
  DialogItemIndex item = 0;
  MovableModalDialog(dialog, PdialogRTstdialog, &item);
  enddialog(dialog, saved);
  return item;
}
