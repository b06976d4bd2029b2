// The standard alert: its layout, its time-out and its modal run.
#include "platform/gui/dialogs/standardalert.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <QWidget>
#include <QWindow>

#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/core/termination.h"
#include "platform/gui/dialogs/textbox.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowwidget.h"

namespace {

// Builds an alert as a hidden item-list dialog, measures its texts to place the items, and runs it
// modally until something yields an item number. Creation leaves the dialog invisible and in the
// caller's hands; the run shows it if needed and does not dispose it. A time-out set between the
// two waits in a map keyed by dialog, and the run takes it out. Sheets are the same dialog with
// another window class, placed and shown over a parent without a modal loop.
constexpr SInt16 kWidth = 420, kMargin = 20, kTextLeft = 74, kIconSize = 32, kButtonHeight = 20, kGap = 12,
                 kNarrowestButton = 70, kButtonPadding = 24, kParagraphGap = 8;
// Mouse, keys, updates, activations and suspend or resume.
constexpr EventMask kAlertEvents = 0x817E;

// The item to report when time runs out; zero seconds means no limit.
struct timeout {
  DialogItemIndex button = 0;
  UInt32 seconds = 0;
};

std::map<DialogRef, timeout>& timeouts() {
  static std::map<DialogRef, timeout> all;
  return all;
}

// Needs the alert's port and font current, since the text is measured there. A 30-pixel title
// gives 54 and is raised to 70; a 60-pixel one gives 84.
SInt16 buttonwidth(ConstStr255Param text) {
  return std::max<SInt16>(kNarrowestButton, SInt16(StringWidth(text) + kButtonPadding));
}

SInt16 textheight(std::string_view text, SInt16 width) {
  return SInt16(SInt16(TextBoxLines(text, width).size()) * TextBoxLineHeight());
}

}  // namespace

OSStatus CreateStandardAlert(AlertType kind, ConstStr255Param message, ConstStr255Param explanation,
                             const AlertStdAlertParamRec* param, DialogRef* out) {
  *out = nullptr;
  // A copy, so filling in the default title leaves the caller's record alone.
  AlertStdAlertParamRec given = param != nullptr ? *param : AlertStdAlertParamRec{};
  Str255 ok;
  SetPascal(ok, "OK");
  if (given.defaultText == nullptr) given.defaultText = ok;
  const std::array<ConstStr255Param, 3> texts{given.defaultText, given.cancelText, given.otherText};
  const std::string_view said = message != nullptr ? PascalView(message) : std::string_view();
  const std::string_view explained = explanation != nullptr ? PascalView(explanation) : std::string_view();
  // The first five places are fixed: items 1 to 3 are the default, cancel and other buttons, 4 the
  // message, 5 the explanation. An absent one is hidden later rather than left out, so item
  // numbers don't shift.
  std::vector<DialogItemTemplate> items(5);
  for (size_t i = 0; i < texts.size(); ++i) {
    items[i].type = kButtonDialogItem;
    if (texts[i] != nullptr) items[i].text = std::string(PascalView(texts[i]));
  }
  items[3] = {UInt8(kStaticTextDialogItem | kItemDisableBit), {}, std::string(said), 0};
  items[4] = {UInt8(kStaticTextDialogItem | kItemDisableBit), {}, std::string(explained), 0};
  // Other kinds get no icon item, though the text keeps its left edge at 74.
  if (kind >= kAlertStopAlert && kind <= kAlertCautionAlert)
    items.push_back({UInt8(kIconDialogItem | kItemDisableBit),
                     Rect{kMargin, kMargin, SInt16(kMargin + kIconSize), SInt16(kMargin + kIconSize)}, {}, kind});
  const Rect provisional{0, 0, 100, kWidth};
  DialogRef dialog = NewDialog(PackItemList(items), &provisional, nullptr, false, movableDBoxProc, false, 0);
  if (dialog == nullptr) return memFullErr;

  // Measured in the system font of the alert's own port; the caller's port keeps its state.
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  TextFont(0);
  TextSize(12);
  TextFace(0);
  std::array<SInt16, 3> widths{};
  SInt16 buttonsrow = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == nullptr) continue;
    widths[i] = buttonwidth(texts[i]);
    buttonsrow = SInt16(buttonsrow + widths[i] + (buttonsrow > 0 ? kGap : 0));
  }
  // Long titles widen the alert: three 150-pixel buttons make a row of 474, so the width is 74 +
  // 474 + 20 = 568 instead of 420.
  const SInt16 width = std::max<SInt16>(kWidth, SInt16(kTextLeft + buttonsrow + kMargin));
  const SInt16 right = SInt16(width - kMargin);
  const SInt16 textwidth = SInt16(right - kTextLeft);
  Rect box{kMargin, kTextLeft, SInt16(kMargin + textheight(said, textwidth)), right};
  SetDialogItemRect(dialog, kAlertMessageItem, &box);
  SInt16 bottom = box.bottom;
  if (explained.empty()) {
    HideDialogItem(dialog, kAlertExplanationItem);
  } else {
    box = Rect{SInt16(bottom + kParagraphGap), kTextLeft, 0, right};
    box.bottom = SInt16(box.top + textheight(explained, textwidth));
    SetDialogItemRect(dialog, kAlertExplanationItem, &box);
    bottom = box.bottom;
  }
  SetPort(saved);

  // The row clears both text and icon. Text ending at 36 is shorter than the icon's 52, so the
  // buttons start at 72 and the height becomes 112.
  const SInt16 buttonstop = SInt16(std::max<SInt16>(bottom, kMargin + kIconSize) + kMargin);
  // Buttons are laid from the right, default first. At width 420 a 70-pixel default spans 330 to
  // 400 and the next one ends at 318; an absent button takes no space.
  SInt16 edge = right;
  for (size_t i = 0; i < texts.size(); ++i) {
    const DialogItemIndex item = DialogItemIndex(i + 1);
    if (texts[i] == nullptr) {
      HideDialogItem(dialog, item);
      continue;
    }
    box = Rect{buttonstop, SInt16(edge - widths[i]), SInt16(buttonstop + kButtonHeight), edge};
    SetDialogItemRect(dialog, item, &box);
    edge = SInt16(box.left - kGap);
  }
  const SInt16 height = SInt16(buttonstop + kButtonHeight + kMargin);
  SizeWindow(dialog, width, height, false);
  const Rect screen = GetMainScreenBounds();
  // Centred across the screen, with a third of the spare height above it.
  MoveWindow(dialog, SInt16((screen.left + screen.right - width) / 2),
             SInt16(screen.top + (screen.bottom - screen.top - height) / 3), false);
  SetDialogDefaultItem(dialog, given.defaultButton);
  // The range test must come first, as the number indexes the titles; a hidden button can't become
  // the cancel item.
  if (given.cancelButton >= 1 && given.cancelButton <= 3 && texts[size_t(given.cancelButton - 1)] != nullptr)
    SetDialogCancelItem(dialog, given.cancelButton);
  *out = dialog;
  return noErr;
}

// Replaces any earlier limit for the dialog. The clock starts when the alert is run, not here.
OSStatus SetDialogTimeout(DialogRef dialog, DialogItemIndex button, UInt32 seconds) {
  if (!IsDialogWindow(dialog)) return paramErr;
  if (seconds == 0)
    timeouts().erase(dialog);
  else
    timeouts()[dialog] = {button, seconds};
  return noErr;
}

// Returns noErr however the wait ends; the item stays 0 if the window goes away before anything
// sets it.
OSStatus RunStandardAlert(DialogRef alert, ModalFilterProcPtr filter, DialogItemIndex* itemHit) {
  *itemHit = 0;
  if (!IsDialogWindow(alert)) return paramErr;
  if (!IsWindowVisible(alert)) {
    ShowWindow(alert);
    SelectWindow(alert);
    DrawDialog(alert);
  }
  timeout limit;
  // Taken out before the wait, so a limit serves one run only.
  if (const auto found = timeouts().find(alert); found != timeouts().end()) {
    limit = found->second;
    timeouts().erase(found);
  }
  // Ticks are sixtieths of a second.
  const UInt32 deadline = TickCount() + limit.seconds * 60;
  std::vector<std::pair<WindowRef, WindowPartCode>> gestures;
  for (int wait = 0; IsValidWindowPtr(alert); ++wait) {
    if (const DialogDriver driver = DialogDriverForTesting()) driver(alert, wait);
    // A signal that asks the program to end answers with the default button.
    if (TerminationSignal() != 0) {
      *itemHit = GetDialogDefaultItem(alert);
      break;
    }
    // The signed difference stays right when the tick counter wraps: a deadline of 0x10 seen from
    // 0xFFFFFFF0 gives -32, not yet due.
    if (limit.seconds != 0 && SInt32(TickCount() - deadline) >= 0) {
      *itemHit = limit.button;
      break;
    }
    // Only the alert's own kinds of event: the others (a window's close, high-level events) wait
    // in the queue for the program once the alert is answered.
    EventRecord event{};
    // Sleeps two ticks at most, so the signal and the deadline are checked again even when no
    // event arrives.
    WaitNextEvent(kAlertEvents, &event, 2, nullptr);
    // A gesture of the window system on another window (its close, a move) waits for the alert;
    // the alert's own move is its drag.
    if (IsPendingWindowGesture(event)) {
      WindowRef window = nullptr;
      const WindowPartCode part = FindWindow(event.where, &window);
      if (window != alert) {
        gestures.emplace_back(window, part);
      } else if (part == inDrag) {
        const Rect desktop{-32000, -32000, 32000, 32000};
        DragWindow(alert, event.where, &desktop);
      }
      continue;
    }
    if (filter != nullptr && filter(alert, &event, itemHit)) break;
    DialogRef hit = nullptr;
    // A hit in some other dialog doesn't end this alert.
    if (DialogSelect(&event, &hit, itemHit) && hit == alert) break;
  }
  // A window may have gone while the alert was up, so each is checked before its gesture is posted
  // again.
  for (const auto& [window, part] : gestures)
    if (IsValidWindowPtr(window)) PostWindowGesture(window, part);
  return noErr;
}

OSStatus CreateStandardSheet(AlertType kind, ConstStr255Param message, ConstStr255Param explanation,
                             const AlertStdAlertParamRec* param, DialogRef* out) {
  if (const OSStatus err = CreateStandardAlert(kind, message, explanation, param, out)) return err;
  (*out)->windowClass = kSheetWindowClass;
  // The class was changed after the window was made, so its look has to be applied again.
  ApplyWindowLook(*out);
  return noErr;
}

OSStatus ShowSheetWindow(WindowRef sheet, WindowRef parent) {
  if (!IsDialogWindow(sheet) || !IsValidWindowPtr(parent) || sheet->widget == nullptr || parent->widget == nullptr)
    return paramErr;
  Rect above{}, own{};
  GetWindowBounds(parent, kWindowContentRgn, &above);
  GetWindowBounds(sheet, kWindowContentRgn, &own);
  // A 420-wide sheet over a parent spanning 100 to 700 lands at 190, its top level with the
  // parent's content.
  MoveWindow(sheet, SInt16((above.left + above.right - (own.right - own.left)) / 2), above.top, false);
  // Asking for the id makes Qt create the native window; before that windowHandle() may be null
  // and the parent link would be skipped.
  sheet->widget->winId();
  if (QWindow* handle = sheet->widget->windowHandle()) handle->setTransientParent(parent->widget->windowHandle());
  ShowWindow(sheet);
  SelectWindow(sheet);
  DrawDialog(sheet);
  return noErr;
}
