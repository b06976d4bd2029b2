// The resource dialog filter: command keys of buttons, escape, return and updates.
#include "dialogs/resourcedialogfilter.h"

#include <algorithm>
#include <string>

#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "dialogs/resourcedialogs.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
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

// A press in a scroll bar item: tracked (arrows and pages scroll through PdialogRTtxtscroll),
// then its item is reported. False for a press elsewhere (a list box's own bar included), which
// the dialog handles.
bool trackcontrolitem(DialogRef dialog, const EventRecord* event, DialogItemIndex* itemHit) {
  resourcedialogview view;
  if (!resourcedialogof(dialog, &view)) return false;
  SelectWindow(dialog);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  Point local = event->where;
  GlobalToLocal(&local);
  ControlRef control = nullptr;
  const SInt16 part = FindControl(local, dialog, &control);
  DialogItemIndex owner = 0;
  for (DialogItemIndex n = 1; control != nullptr && n <= view.itemcount; ++n)
    if (gethand(dialog, n) == control) owner = n;
  if (owner != 0 && part != kControlNoPart)
    TrackControl(control, local, part == kControlIndicatorPart ? nullptr : PdialogRTtxtscroll);
  SetPort(saved);
  if (owner == 0 || part == kControlNoPart) return false;
  *itemHit = owner;
  return true;
}

}  // namespace

void PdialogRTtxtscroll(ControlRef control, SInt16 part) {
  const SInt32 value = GetControl32BitValue(control);
  SInt32 moved = value;
  switch (part) {
    case kControlUpButtonPart: moved = value - 1; break;
    case kControlDownButtonPart: moved = value + 1; break;
    case kControlPageUpPart: moved = value - 10; break;
    case kControlPageDownPart: moved = value + 10; break;
    default: return;
  }
  SetControl32BitValue(control, std::clamp(moved, GetControl32BitMinimum(control), GetControl32BitMaximum(control)));
}

Boolean PdialogRTmystdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  dlogcursor(dialog);
  if (event->what == updateEvt) {
    drawdialogupdate(dialog, event, true);
    return false;
  }
  if (event->what == mouseDown) return trackcontrolitem(dialog, event, itemHit);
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

Boolean PdialogRTfilterfilter(DialogRef, EventRecord*, DialogItemIndex*) { return false; }
