// The resource dialog filter: command keys of buttons, escape, return and updates.
#include "dialogs/resourcedialogfilter.h"

#include <string>

#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "dialogs/resourcedialogs.h"
#include "platform/gui/controls/themecontrols.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/variables.h"

namespace {

constexpr char kEscape = 27;
constexpr UInt32 kPeriodKeyCode = 0x2F;

// The first button whose item string holds the typed character as its command key: true with
// *itemHit set. False when a variable is missing or none matches.
bool commandbutton(DialogRef dialog, char c, DialogItemIndex* itemHit) {
  resourcedialogview view;
  if (!resourcedialogof(dialog, &view) || view.variables == nullptr) return false;
  for (DialogItemIndex n = 1; n <= view.itemcount; ++n) {
    varentry entry{};
    if (getitemvars(view.variables, n, &entry, false, nullptr) != 0) return false;
    const fred* value = recordof(entry);
    const std::string_view text = fredtextview(value);
    if (text.size() >= 4 && text[0] == 'b' && text[3] == c) {
      *itemHit = n;
      flashcontrol(gethand(dialog, n));
      return true;
    }
  }
  return false;
}

// Item 1 is a button neither deactivated nor highlighted inactive (as a script's "d" leaves it).
bool firstbuttonactive(DialogRef dialog) {
  DialogItemType type = 0;
  GetDialogItem(dialog, 1, &type, nullptr);
  ControlRef first = gethand(dialog, 1);
  return itemkind(UInt8(type)) == kButtonDialogItem && first != nullptr && IsControlActive(first) &&
         GetControlHilite(first) != kControlInactivePart;
}

}  // namespace

Boolean PdialogRTmystdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  dlogcursor(dialog);
  if (event->what == updateEvt) {
    drawdialogupdate(dialog, event, true);
    return false;
  }
  if (event->what != keyDown) return false;
  char c = char(event->message & charCodeMask);
  if (c == kEscape) {
    c = '.';
    event->message = (event->message & ~(charCodeMask | keyCodeMask)) | (kPeriodKeyCode << 8) | UInt32('.');
    event->modifiers |= cmdKey;
  }
  if ((event->modifiers & cmdKey) != 0) {
    if (commandbutton(dialog, c, itemHit)) return true;
    return dialogedit(dialog, event, itemHit);
  }
  if (keyabort(c)) {
    if (firstbuttonactive(dialog)) {
      flashdefault(dialog);
      *itemHit = 1;
      return true;
    }
    event->what = nullEvent;
  }
  return false;
}
