// Dialog item utilities.
#include "dialogs/itemutilities.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/paramtext.h"
#include "platform/gui/scrap.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "values/conversions.h"
#include "values/diagnostics.h"
#include "values/numberformat.h"

namespace {

// Reads and writes dialog items by number and supplies the key handling of simple modal dialogs.
// Numbers pass through the items' texts, and control values through gethand, so an item without a
// control is left alone. PdialogMPstdialog is the filter that ModalDialog and Alert call with each
// event: it sets the cursor, sends command keys to dialogedit, escape to presscancel and return or
// enter to pressdefault, and redraws the dialog on updates. In these routines true means that
// *itemHit names the item that was hit, and item 1 is the default button.
constexpr char kEscape = 27;
// A tick is a sixtieth of a second, so a flash lasts about 0.13 seconds.
constexpr UInt32 kFlashTicks = 8;
constexpr SInt16 kCautionAlert = 110;

void setcontrolvalue(DialogRef dialog, DialogItemIndex item, SInt32 value) {
  if (ControlRef control = gethand(dialog, item)) SetControl32BitValue(control, value);
}

// The text scrap of the dialogs onto the system clipboard; the engine's text records keep the
// clipboard themselves.
void textoscrap(DialogRef dialog) {
  if (DialogTextUsesEngineClipboard(dialog)) return;
  ScrapRef scrap = nullptr;
  if (GetCurrentScrap(&scrap) != noErr) return;
  // Clearing replaces the current scrap, so the reference fetched before it is stale and has to be
  // fetched again before the text is put.
  ClearCurrentScrap();
  GetCurrentScrap(&scrap);
  const std::string_view text = TextScrap();
  PutScrapFlavor(scrap, fourcc("TEXT"), 0, Size(text.size()), text.data());
}


}  // namespace

ControlRef gethand(DialogRef dialog, DialogItemIndex item) {
  // Stays null when the lookup fails; the callers test for null instead of an error code.
  ControlRef control = nullptr;
  GetDialogItemAsControl(dialog, item, &control);
  return control;
}

void getdlgrect(DialogRef dialog, DialogItemIndex item, Rect* r) { GetDialogItem(dialog, item, nullptr, r); }

void getext(DialogRef dialog, DialogItemIndex item, StringPtr destination, short size) {
  if (size <= 0) return;
  Str255 text;
  GetDialogItemText(dialog, item, text);
  // With size 8 and a text of 12 characters the length becomes 7 and 8 bytes are copied. The size
  // may be at most 256, the whole of a Str255, since the copy takes exactly that many bytes.
  text[0] = UInt8(std::min<int>(text[0], size - 1));
  std::copy(text, text + size, destination);
}

void setext(DialogRef dialog, DialogItemIndex item, ConstStr255Param text) { SetDialogItemText(dialog, item, text); }

// Truncates toward zero: "2.9" gives 2 and "-2.9" gives -2.
short getnum(DialogRef dialog, DialogItemIndex item) { return short(std::trunc(getdouble(dialog, item))); }

void setnum(DialogRef dialog, DialogItemIndex item, long number) {
  Str255 text;
  SetPascal(text, std::to_string(number));
  setext(dialog, item, text);
}

double getdouble(DialogRef dialog, DialogItemIndex item) {
  Str255 text;
  GetDialogItemText(dialog, item, text);
  double value = 0;
  return stringtodouble(text, &value) == 0 ? value : 0;
}

void setdouble(DialogRef dialog, DialogItemIndex item, double number) {
  Str255 text;
  doubletostring(number, text);
  setext(dialog, item, text);
}

void setvalue(DialogRef dialog, DialogItemIndex item) { setcontrolvalue(dialog, item, 1); }
void clearvalue(DialogRef dialog, DialogItemIndex item) { setcontrolvalue(dialog, item, 0); }
void notoggle(DialogRef dialog, DialogItemIndex item) { setcontrolvalue(dialog, item, -1); }

short getvalue(DialogRef dialog, DialogItemIndex item) {
  ControlRef control = gethand(dialog, item);
  return control != nullptr ? short(GetControl32BitValue(control)) : 0;
}

// Adds one and wraps at 2. A control at -1 goes to 0 here, just as it does in dotoggle; the two
// differ only in what follows 1.
void docheck(DialogRef dialog, DialogItemIndex item) {
  const short next = short(getvalue(dialog, item) + 1);
  setcontrolvalue(dialog, item, next == 2 ? 0 : next);
}

void dotoggle(DialogRef dialog, DialogItemIndex item) {
  const short next = short(getvalue(dialog, item) + 1);
  setcontrolvalue(dialog, item, next == 2 ? -1 : next);
}

// Clears the whole range before setting, so a chosen item inside the range is not cleared again.
void doradio(DialogRef dialog, DialogItemIndex first, DialogItemIndex last, DialogItemIndex chosen) {
  for (DialogItemIndex item = first; item <= last; ++item) clearvalue(dialog, item);
  setvalue(dialog, chosen);
}

short getradio(DialogRef dialog, DialogItemIndex first, DialogItemIndex last) {
  // Any value but 0 counts as on, -1 included. For items 5 to 8 with 7 on the result is 2; with
  // none on it is 4.
  for (DialogItemIndex item = first; item <= last; ++item)
    if (getvalue(dialog, item) != 0) return short(item - first);
  return short(last - first + 1);
}

void litecon(DialogRef dialog, DialogItemIndex item) {
  if (ControlRef control = gethand(dialog, item)) ActivateControl(control);
}

void dullcon(DialogRef dialog, DialogItemIndex item) {
  if (ControlRef control = gethand(dialog, item)) DeactivateControl(control);
}

// The control is made invisible without redrawing, activated while nothing can be painted, then
// made visible again without redrawing. The new state appears the next time the control is drawn.
void liteconodraw(DialogRef dialog, DialogItemIndex item) {
  if (ControlRef control = gethand(dialog, item)) {
    SetControlVisibility(control, false, false);
    ActivateControl(control);
    SetControlVisibility(control, true, false);
  }
}

void dullconodraw(DialogRef dialog, DialogItemIndex item) {
  if (ControlRef control = gethand(dialog, item)) {
    SetControlVisibility(control, false, false);
    DeactivateControl(control);
    SetControlVisibility(control, true, false);
  }
}

void setdefault(DialogRef dialog) { SetDialogDefaultItem(dialog, 1); }

void flashcontrol(ControlRef control) {
  if (control == nullptr) return;
  // Part code 10 is the Control Manager's button part, which shows the button as pressed. Delay
  // holds up the program until the ticks have passed.
  HiliteControl(control, 10);
  Delay(kFlashTicks, nullptr);
  HiliteControl(control, 0);
}

void flashdefault(DialogRef dialog) { flashcontrol(gethand(dialog, 1)); }

bool presscancel(DialogRef dialog, DialogItemIndex* itemHit) {
  ControlRef cancel = gethand(dialog, GetDialogCancelItem(dialog));
  // *itemHit is written only once these tests pass, so an unavailable cancel button makes escape
  // do nothing.
  if (cancel == nullptr || !IsControlVisible(cancel) || !IsControlActive(cancel)) return false;
  flashcontrol(cancel);
  *itemHit = GetDialogCancelItem(dialog);
  return true;
}

bool pressdefault(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  ControlRef first = gethand(dialog, 1);
  if (first != nullptr && !IsControlActive(first)) {
    // The emptied event keeps the dialog from acting on the key itself. An item 1 without a
    // control skips this branch and is reported without a flash.
    event->what = nullEvent;
    return false;
  }
  flashdefault(dialog);
  *itemHit = 1;
  return true;
}

bool keyabort(char c) { return c == 13 || c == 3; }

bool keynumber(char c, bool pointallowed) {
  // Backspace (8), tab (9) and return (13) must pass or the field could not be edited or left.
  // Signs pass at any position, so this judges single characters, not whole numbers.
  if ((c >= '0' && c <= '9') || (c == '.' && pointallowed) || c == 8 || c == 13 || c == '+' || c == '-' || c == 9)
    return true;
  KVBeep(1);
  return false;
}

void dlogcursor(DialogRef dialog) {
  const DialogItemIndex focus = GetDialogKeyboardFocusItem(dialog);
  if (focus == 0) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // GetMouse answers in the current port's coordinates, and the item's rectangle is in the
  // dialog's, so the dialog's port has to be current for the comparison.
  SetPort(GetWindowPort(dialog));
  Point mouse{};
  GetMouse(&mouse);
  Rect r{};
  getdlgrect(dialog, focus, &r);
  InsetRect(&r, -2, -2);
  if (PtInRect(mouse, &r)) {
    SetThemeCursor(kThemeIBeamCursor);
    ShowCursor();
  } else {
    InitCursor();
  }
  SetPort(saved);
}

bool dialogedit(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  const char c = char(event->message & charCodeMask);
  // Emptied before the command is looked at, so that the dialog does not handle the same key a
  // second time.
  event->what = nullEvent;
  switch (c) {
    case 'x':
    case 'X':
      DialogCut(dialog);
      textoscrap(dialog);
      return false;
    case 'c':
    case 'C':
      DialogCopy(dialog);
      textoscrap(dialog);
      return false;
    case 'v':
    case 'V':
      DialogPaste(dialog);
      // Reporting the focused item tells the dialog's caller that its text changed, as typing
      // would.
      if (const DialogItemIndex focus = GetDialogKeyboardFocusItem(dialog)) {
        *itemHit = focus;
        return true;
      }
      textoscrap(dialog);
      return false;
    case '.':
      // The cancel button wherever it stands, so that backing out never confirms.
      *itemHit = GetDialogCancelItem(dialog) != 0 ? GetDialogCancelItem(dialog) : 2;
      return true;
    default:
      textoscrap(dialog);
      return false;
  }
}

DialogItemIndex showandrunonce(DialogRef dialog) {
  bringupdialog(dialog);
  DialogItemIndex item = 0;
  ModalDialog(PdialogMPstdialog, &item);
  return item;
}

bool bailoutdlog(SInt16 id) {
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  bringengineforward();
  DialogRef dialog = GetNewDialog(id);
  // A dialog that cannot be made counts as not confirmed. The port has not been changed yet, so
  // nothing needs putting back.
  if (dialog == nullptr) return false;
  // Its resource leaves the place to the engine: where the engine's alerts stand.
  placedialog(dialog, -1, -1);
  SetPort(GetWindowPort(dialog));
  const DialogItemIndex item = showandrunonce(dialog);
  DisposeDialog(dialog);
  SetPort(saved);
  return item == 1;
}

bool dowarning(SInt16 id, SInt16 index) {
  InitCursor();
  bringengineforward();
  Str255 text;
  GetIndString(text, id, index);
  // The text takes the place of ^0 in the alert's own text.
  ParamText(text, nullptr, nullptr, nullptr);
  return Alert(kCautionAlert, PdialogMPstdialog) == 1;
}

Boolean PdialogMPstdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  dlogcursor(dialog);
  if (event->what == keyDown) {
    const char c = char(event->message & charCodeMask);
    // Option-return is left to the dialog instead of pressing the default button. It has to be
    // tested before keyabort, which would accept it.
    if ((event->modifiers & optionKey) != 0 && c == 13) return false;
    if ((event->modifiers & cmdKey) != 0) return dialogedit(dialog, event, itemHit);
    if (c == kEscape) return presscancel(dialog, itemHit);
    if (keyabort(c)) return pressdefault(dialog, event, itemHit);
    return false;
  }
  // An update event carries its window in the message; updates of other windows are left alone.
  // BeginUpdate and EndUpdate clear the update region, without which the same event would keep
  // coming.
  if (event->what == updateEvt && reinterpret_cast<WindowRef>(event->message) == dialog) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(dialog));
    BeginUpdate(dialog);
    DrawDialog(dialog);
    EndUpdate(dialog);
    SetPort(saved);
  }
  return false;
}

Boolean PdialogRTfilterprop(DialogRef, EventRecord*, DialogItemIndex*) { return false; }
void PdialogRTupropscroll(ControlRef, SInt16) {}
Boolean PdialogRTautotext() { return true; }
