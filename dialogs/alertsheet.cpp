// Alert sheets on card windows, in windows and on the console.
#include "dialogs/alertsheet.h"

#include <array>
#include <string>
#include <vector>

#include "dialogs/alert.h"
#include "dialogs/console.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/modalloop.h"
#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "script/messagesend.h"
#include "values/diagnostics.h"
#include "shell/globals.h"
#include "shell/windowentry.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"

namespace {

struct sheet {
  WindowRef parent = nullptr;
  DialogRef dialog = nullptr;        // null on the console
  std::array<std::string, 3> titles;  // of items 1 to 3 (Mac Roman)
  int count = 0;                      // buttons given, items 1 to count
  long timeout = 0;                   // seconds
  UInt32 lastinput = 0;               // ticks
  int cancelposition = 0;             // of the cancel button in screen order, 0 for none
};

std::vector<sheet>& sheets() {
  static std::vector<sheet> all;
  return all;
}

bool onascreen(WindowRef window) {
  Rect r{};
  GetWindowRect(window, &r, kWindowStructureRgn);
  for (GDHandle device = GetDeviceList(); device != nullptr; device = GetNextDevice(device)) {
    Rect common{};
    if (SectRect(&r, &(*device)->gdRect, &common)) return true;
  }
  return false;
}

void setattached(WindowRef parent, bool attached) {
  wind entry{};
  if (!getwind(parent, &entry)) return;
  entry.sheetattached = UInt16(attached ? entry.sheetattached | windflagsheet : entry.sheetattached & ~windflagsheet);
  putwind(parent, &entry);
  if (mainglobals.current.window == parent) mainglobals.current.sheetattached = entry.sheetattached;
}

// The message for a button: its title in quotes, a quote inside as `" & quote & "`. The title is
// cut where the message would pass 255 bytes, never inside a quote's expansion, so the closing
// quote always fits.
std::string sheetmessage(const std::string& title) {
  std::string message = "sheetButton \"";
  for (const char c : title) {
    const std::string piece = c == '"' ? std::string("\" & quote & \"") : std::string(1, c);
    if (message.size() + piece.size() + 1 > 255) break;
    message += piece;
  }
  return message + "\"";
}

void closesheet(size_t index) {
  const sheet s = sheets()[index];
  sheets().erase(sheets().begin() + long(index));
  setattached(s.parent, false);
  if (IsValidWindowPtr(s.parent)) SetWRefCon(s.parent, 0);
  if (s.dialog != nullptr && IsValidWindowPtr(s.dialog)) {
    HideWindow(s.dialog);
    DisposeDialog(s.dialog);
  }
}

// A button pressed: a button without a title closes nothing and sends nothing.
void press(size_t index, DialogItemIndex item) {
  if (item < 1 || item > 3) return;
  const std::string title = sheets()[index].titles[size_t(item - 1)];
  if (title.empty()) return;
  const WindowRef parent = sheets()[index].parent;
  FlushEvents(everyEvent, 0);
  closesheet(index);
  wind entry{};
  if (!getwind(parent, &entry)) return;
  Str255 message;
  SetPascal(message, sheetmessage(title));
  cardsend(message, 0, parent);
}

// The titles in screen order (other, cancel, default), as the console lists and numbers them.
std::vector<std::string> screenorder(const sheet& s) {
  std::vector<std::string> onscreen;
  for (int i = s.count - 1; i >= 0; --i) onscreen.push_back(s.titles[size_t(i)]);
  return onscreen;
}

long sheetof(WindowRef window) {
  for (size_t i = 0; i < sheets().size(); ++i)
    if (sheets()[i].dialog == window || sheets()[i].parent == window) return long(i);
  return -1;
}

}  // namespace

WindowRef sheettarget() {
  WindowRef target = mainglobals.current.window;
  if (target == nullptr || !IsValidWindowPtr(target) || !IsWindowVisible(target) || windowkind(target, 102)) {
    target = nullptr;
    WindowRef top = nullptr;
    topwindow(&top);
    if (top != nullptr && IsValidWindowPtr(top) && IsWindowVisible(top)) target = top;
  }
  if (target == nullptr || ismodalclass(target) || !windowkind(target, 101) || !onascreen(target)) return nullptr;
  if (sheetof(target) >= 0) return nullptr;  // one sheet to a window
  return target;
}

void runalertsheet(WindowRef target, ConstStr255Param message, ConstStr255Param explanation, short kind,
                   const AlertStdAlertParamRec& param, long timeout) {
  sheet s;
  s.parent = target;
  s.timeout = timeout;
  s.lastinput = TickCount();
  const std::array<ConstStr255Param, 3> texts{param.defaultText, param.cancelText, param.otherText};
  for (size_t i = 0; i < texts.size() && texts[i] != nullptr; ++i) {
    s.titles[i] = std::string(PascalView(texts[i]));
    s.count = int(i + 1);
  }
  if (param.cancelButton >= 1 && param.cancelButton <= s.count) s.cancelposition = s.count - param.cancelButton + 1;
  if (dialogsonconsole()) {
    // Written now, read at the next pass of the main loop.
    std::string prompt(PascalView(message));
    if (explanation != nullptr && explanation[0] > 0) prompt += "\r" + std::string(PascalView(explanation));
    consolebuttonlines("alert sheet", prompt, screenorder(s), s.count, s.cancelposition);
  } else {
    const ConstStr255Param explained = explanation != nullptr && explanation[0] > 0 ? explanation : nullptr;
    if (CreateStandardSheet(kAlertPlainAlert, message, explained, &param, &s.dialog) != noErr) return;
    overlayicon(s.dialog, kind);
    ShowSheetWindow(s.dialog, target);
    SetWRefCon(target, reinterpret_cast<SRefCon>(s.dialog));
  }
  sheets().push_back(s);
  setattached(target, true);
}

bool sheetevent(EventRecord* event) {
  if (sheets().empty()) return false;
  if (event->what == keyDown || event->what == autoKey || event->what == mouseDown) {
    for (sheet& s : sheets()) s.lastinput = TickCount();
  }
  if (event->what == keyDown || event->what == autoKey) {
    const long index = sheetof(FrontWindow());
    if (index < 0 || sheets()[size_t(index)].dialog == nullptr) return false;
    DialogItemIndex item = 0;
    if (PdialogRTstdialog(sheets()[size_t(index)].dialog, event, &item)) press(size_t(index), item);
    return true;
  }
  if (event->what == mouseDown) {
    WindowRef window = nullptr;
    const WindowPartCode part = FindWindow(event->where, &window);
    const long index = sheetof(window);
    if (index < 0 || part == inMenuBar) return false;
    sheet& s = sheets()[size_t(index)];
    if (window == s.parent) {
      KVBeep(1);  // the window under a sheet takes no clicks
      return true;
    }
    DialogRef hit = nullptr;
    DialogItemIndex item = 0;
    SelectWindow(s.dialog);
    if (DialogSelect(event, &hit, &item) && hit == s.dialog) press(size_t(index), item);
    return true;
  }
  // The sheet and its window trade the front between them: the engine's window order stays out.
  if (event->what == activateEvt) return sheetof(reinterpret_cast<WindowRef>(event->message)) >= 0;
  if (event->what == updateEvt) {
    const long index = sheetof(reinterpret_cast<WindowRef>(event->message));
    if (index < 0 || sheets()[size_t(index)].dialog != reinterpret_cast<WindowRef>(event->message)) return false;
    drawdialogupdate(sheets()[size_t(index)].dialog, event, false);
    return true;
  }
  return false;
}

void checksheets() {
  for (size_t i = 0; i < sheets().size(); ++i) {
    sheet& s = sheets()[i];
    // The window went, or its sheet went with a change of card (GetRidOfThatSheetNow).
    if (!IsValidWindowPtr(s.parent) || (s.dialog != nullptr && !IsValidWindowPtr(s.dialog))) {
      closesheet(i);
      return;
    }
    if (s.dialog == nullptr) {
      const int position =
          consolebuttonreply("alert sheet", screenorder(s), s.count, s.cancelposition, s.timeout);
      const DialogItemIndex item = DialogItemIndex(s.count - position + 1);
      // The console lists every button, and nobody is there to ask again: a reply naming one
      // without a title ends the sheet unheard rather than asking on every pass.
      if (item >= 1 && item <= 3 && s.titles[size_t(item - 1)].empty())
        closesheet(i);
      else
        press(i, item);
      return;
    }
    if (s.timeout > 0 && SInt32(TickCount() - s.lastinput) >= SInt32(s.timeout * 60)) {
      press(i, 1);
      return;
    }
  }
}
