// The password entry filter.
#include "dialogs/passwordfilter.h"

#include <algorithm>

#include "dialogs/itemutilities.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"

namespace {
// Keeps a hidden text in step with the bullets a field shows. The filter edits the hidden text at
// the field's selection, then answers false so that the dialog makes the same edit with the key,
// by then a bullet if it was printable. Both texts hold one byte for each key, so the offsets
// agree.
constexpr char kBullet = char(0xA5), kBackspace = 8, kEscape = 27;
}  // namespace

std::string& passte() {
  static std::string hidden;
  return hidden;
}

Boolean PtransMPpassfilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  dlogcursor(dialog);
  if (event->what == updateEvt && reinterpret_cast<WindowRef>(event->message) == dialog) {
    BeginUpdate(dialog);
    setdefault(dialog);
    DrawDialog(dialog);
    EndUpdate(dialog);
    return false;
  }
  if (event->what != keyDown && event->what != autoKey) return false;
  const char c = char(event->message & charCodeMask);
  if (keyabort(c)) {
    flashdefault(dialog);
    *itemHit = 1;
    return true;
  }
  const bool cancelkey = c == kEscape || ((event->modifiers & cmdKey) != 0 && c == '.');
  if (cancelkey && mainglobals.withoutcancel == 0) return presscancel(dialog, itemHit);
  const DialogItemIndex focus = GetDialogKeyboardFocusItem(dialog);
  // Keys that type nothing reach neither text: the field would show a bullet for them.
  if (focus == 0 || (event->modifiers & cmdKey) != 0 || (UInt8(c) < 32 && c != kBackspace)) {
    event->what = nullEvent;
    return false;
  }
  SInt16 start = 0, end = 0;
  GetDialogItemSelection(dialog, focus, &start, &end);
  std::string& hidden = passte();
  // Offsets beyond the hidden text would make erase and replace throw, so both are held to its
  // size.
  start = std::min<SInt16>(start, SInt16(hidden.size()));
  end = std::min<SInt16>(end, SInt16(hidden.size()));
  if (c == kBackspace) {
    // With the caret at 3, byte 2 goes; at 0 nothing does.
    if (start == end && start > 0) --start;
    hidden.erase(size_t(start), size_t(end - start));
    return false;
  }
  hidden.replace(size_t(start), size_t(end - start), 1, c);
  // The UInt8 cast keeps 0xA5 from being sign-extended over the rest of the message.
  event->message = (event->message & ~UInt32(charCodeMask | keyCodeMask)) | UInt8(kBullet);
  return false;
}
