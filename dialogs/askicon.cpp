// The ask icon statement, its dialog and its console form.
#include "dialogs/askicon.h"

#include <cstdint>
#include <optional>
#include <string>

#include "commands/statementparts.h"
#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogshellroutes.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/icongrid.h"
#include "dialogs/iconlists.h"
#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

// Lets the user pick an icon from three lists and puts a description of it into `it`. askicon
// parses the statement, fills the lists in the shared openiconchooser, then runs windowicon, or
// consoleicon when there is no dialog. Either one returns a button number and leaves the choice in
// the lists as a layer and a selection, from which chosentoit makes the text. The lists must
// therefore be built before the dialog and released only after the answer is made.
constexpr SInt16 kIconDialog = 1400;
constexpr DialogItemIndex kOK = 1, kCancel = 2, kNone = 3, kPromptItem = 4;
constexpr short kErrWords = 2, kErrBadIcon = 213, kErrNoMemory = 37;
constexpr SInt16 kPromptMargin = 10;
// The buttons as dialog 1400 names them, for the console.
constexpr const char* kButtonNames[] = {"OK", "Cancel", "None"};
constexpr const char* kListNames[] = {"project icons", "shared file icons", "system icons"};

struct askedicon {
  Str255 prompt{};
  std::optional<SInt32> preselected;
  // The current project, unless a `via` clause names an object with a project of its own.
  file* project = nullptr;
  bool badid = false;  // an id that was neither a number nor a type code, noted until a later clause
};

// A whole decimal number that fits 32 bits, sign allowed.
std::optional<SInt32> integertext(std::string_view text) {
  size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // Refuses an empty text and a sign alone. Ten digits at most keep the sum far inside 64 bits;
  // 9999999999 passes here and fails the range check below.
  if (at == text.size() || text.size() - at > 10) return std::nullopt;
  SInt64 n = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    n = n * 10 + (text[at] - '0');
  }
  // Negated before the range check, so that -2147483648 is accepted although 2147483648 is not.
  if (text[0] == '-') n = -n;
  if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
  return SInt32(n);
}

std::optional<SInt32> typecode(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  // The first character becomes the highest byte: abcd gives 0x61626364. The casts to UInt8 keep
  // characters above 127 from spreading their sign into the other bytes.
  return SInt32(UInt32(UInt8(text[0])) << 24 | UInt32(UInt8(text[1])) << 16 | UInt32(UInt8(text[2])) << 8 |
                UInt32(UInt8(text[3])));
}

short parse(hier* context, atom* atoms, const char* source, Handle variables, askedicon* asked) {
  long used = 0;
  if (const short err = operandtext(context, atoms, source, variables, false, &used, asked->prompt)) return err;
  asked->project = mainglobals.current.project;
  // The clauses may come in either order and repeat; a later valid one replaces the earlier.
  for (long at = used; !statementends(atoms[at].token);) {
    if (atoms[at].token == tkid) {
      Str255 text;
      if (const short err = operandtext(context, atoms + at + 1, source, variables, false, &used, text)) return err;
      at += 1 + used;
      const std::string_view given = PascalView(text);
      std::optional<SInt32> value = integertext(given);
      // A number is tried first, so 1234 is the number and not a four-character code.
      if (!value) value = typecode(given);
      asked->badid = !value;
      // A bad id leaves the preselection of an earlier good one in place.
      if (value) asked->preselected = value;
    } else if (atoms[at].token == tkvia) {
      objread d{};
      if (const short err = scanobj(context, atoms + at + 1, source, variables, &used, &d)) return err;
      at += 1 + used;
      if (d.location.project != nullptr) asked->project = d.location.project;
      writeobj(&d);
      asked->badid = false;
    } else {
      return kErrWords;
    }
  }
  return 0;
}

// The reply as an icon: a number of the project's or the shared file's list, or a system code.
bool selectreply(iconlistset* lists, std::string_view reply) {
  const auto pick = [lists](int layer, SInt32 number) {
    const std::vector<iconentry>& list = lists->lists[size_t(layer)];
    // The selection is a position, not the icon's number: icon 500 found at position 3 stores 3.
    // The first match wins, and without one the layer and selection stay as they were.
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].number == number) {
        lists->layer = layer;
        lists->selected() = SInt32(i);
        return true;
      }
    return false;
  };
  if (const std::optional<SInt32> number = integertext(reply))
    return pick(kProjectIcons, *number) || pick(kSharedIcons, *number);
  if (const std::optional<SInt32> code = typecode(reply)) return pick(kSystemIcons, *code);
  return false;
}

DialogItemIndex consoleicon(const askedicon& asked, iconlistset* lists) {
  consolemessage("ask icon", PascalView(asked.prompt));
  std::string shown = std::string(kListNames[lists->layer]) + ": " + std::to_string(lists->shown().size());
  if (const SInt32 s = lists->selected(); s >= 0) {
    const iconentry& entry = lists->shown()[size_t(s)];
    // An entry without an object holds a type code in its number, so it is shown as four
    // characters.
    shown += ", selected " + (entry.object == nullptr ? fourchars(UInt32(entry.number)) : std::to_string(entry.number));
  }
  consolesay(shown);
  consolesay(std::string("1 ") + kButtonNames[0] + " (default)  2 " + kButtonNames[1] + " (cancel)  3 " + kButtonNames[2]);
  std::string reply;
  while (consoleread(&reply)) {
    // An empty reply accepts the current selection, as the default button would.
    if (reply.empty()) return kOK;
    if (consoleescape(reply)) return kCancel;
    Str255 typed;
    SetPascal(typed, reply);
    // Button names come before icons, because None has four letters and would otherwise be taken
    // for a type code. The comparison ignores case, so ok works too.
    for (DialogItemIndex b = kOK; b <= kNone; ++b) {
      Str255 name;
      SetPascal(name, kButtonNames[b - 1]);
      if (EqualString(typed, name, false, true)) return b;
    }
    if (selectreply(lists, reply)) return kOK;
    consolesay("ask icon: no icon or button \"" + reply + "\": reply with an icon's number, a type code or a button's name");
  }
  // When no more replies can be read, the preselected icon stands as if OK had been pressed.
  return kOK;
}

// Shows another list when its radio button was pressed.
void showlist(DialogRef dialog, DialogItemIndex item) {
  const int layer = item - kFirstListButton;
  doradio(dialog, kFirstListButton, kFirstListButton + 2, item);
  // A press on the button of the list already shown keeps the scroll position and draws nothing.
  if (layer == openiconchooser.lists.layer) return;
  openiconchooser.lists.layer = layer;
  resetgridscroll();
  drawicons();
  drawmess();
  InitCursor();
}

DialogItemIndex windowicon(const askedicon& asked, DialogRef dialog) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  openiconchooser.dialog = dialog;
  SetPort(GetWindowPort(dialog));
  placedialog(dialog, -1, -1);
  doradio(dialog, kFirstListButton, kFirstListButton + 2, DialogItemIndex(kFirstListButton + openiconchooser.lists.layer));
  if (!offerssharedicons(asked.project)) {
    HideDialogItem(dialog, kFirstListButton);
    HideDialogItem(dialog, kFirstListButton + 1);
  }
  const Rect bar{68, 424, 232, SInt16(424 + mainglobals.scrollbarwidth)};
  CreateScrollBarControl(dialog, &bar, 0, 0, 0, 4, true, PdialogRTiconscroll, &openiconchooser.bar);
  resetgridscroll();
  // The prompt item is widened to end 10 pixels short of the window's right edge: at a width of
  // 480, its right becomes 470. An empty prompt leaves the item as the dialog has it.
  if (asked.prompt[0] > 0) {
    Rect port{}, prompt{};
    GetWindowPortBounds(dialog, &port);
    getdlgrect(dialog, kPromptItem, &prompt);
    prompt.right = SInt16(port.right - kPromptMargin);
    SetDialogItemRect(dialog, kPromptItem, &prompt);
    setext(dialog, kPromptItem, asked.prompt);
  }
  const EventTypeSpec wheel{kEventClassMouse, kEventMouseWheelMoved};
  EventHandlerRef handler = nullptr;
  InstallWindowEventHandler(dialog, PiconRThandlemousewheelproc, 1, &wheel, nullptr, &handler);
  bringupdialog(dialog);
  drawicons();
  drawmess();
  InitCursor();
  const std::vector<bool> menus = dialogshell.disablemenubar != nullptr ? dialogshell.disablemenubar() : std::vector<bool>{};
  // Ends the lock that askicon took before building the lists, now that the dialog has been drawn.
  unlockscreen();
  DialogItemIndex item = 0;
  // Only OK, Cancel and None end the loop; the list buttons switch the list and the dialog goes
  // on.
  while (item < kOK || item > kNone) {
    MovableModalDialog(dialog, PdialogRTfiltericon, &item);
    if (!IsDialogWindow(dialog)) break;
    if (item >= kFirstListButton && item <= kFirstListButton + 2) showlist(dialog, item);
  }
  if (handler != nullptr) RemoveEventHandler(handler);
  if (dialogshell.hidewindow != nullptr) dialogshell.hidewindow(dialog);
  else HideWindow(dialog);
  // The shared record outlives this dialog, so its pointers are cleared before the dialog is
  // ended.
  openiconchooser.bar = nullptr;
  openiconchooser.dialog = nullptr;
  enddialog(dialog, saved);
  if (dialogshell.reenablemenubar != nullptr) dialogshell.reenablemenubar(menus);
  return item;
}

// The shared-file icon shares its number with a project icon that it does not stand for.
bool collides(const iconlistset& lists, const iconentry& chosen) {
  // A chosen icon of kind kBlackIcon collides with any project icon of its number; another kind
  // collides only with kColourIcon or kIconFamily. A shared kColourIcon 128 beside a project
  // kBlackIcon 128 is no collision.
  for (const iconentry& own : lists.lists[kProjectIcons])
    if (own.number == chosen.number && (chosen.kind == kBlackIcon || own.kind == kColourIcon || own.kind == kIconFamily))
      return true;
  return false;
}

// What OK with the selection puts into `it`.
short chosentoit(const iconlistset& lists, const iconentry& chosen, Handle variables) {
  std::string text;
  // A system icon has no file to name, so its answer is just the code and icns on two lines.
  if (chosen.object == nullptr) {
    text = fourchars(UInt32(chosen.number)) + "\ricns";
  } else {
    Str255 path{};
    appendtruncatehandtostring(chosen.project->fs.path, path);
    text = std::to_string(chosen.number) + "\r" + fourchars(chosen.kind) + "\r" + std::string(PascalView(path));
    // Only shared icons are checked, since a project icon would find itself in the project's list.
    if (lists.layer == kSharedIcons && collides(lists, chosen)) text += "\rcollision";
  }
  Handle answer = nullptr;
  // A handle is used because number, kind and path together can pass the 255 bytes of a Pascal
  // string. It is disposed of here whether or not handtoit succeeds.
  if (PtrToHand(text.data(), &answer, Size(text.size())) != noErr) return kErrNoMemory;
  const short err = handtoit(answer, variables);
  DisposeHandle(answer);
  return err;
}

}  // namespace

short askicon(hier* context, atom* atoms, const char* source, Handle variables) {
  askedicon asked;
  // Errors in the statement return before the screen is locked and the lists are built, so nothing
  // needs undoing.
  if (const short err = parse(context, atoms, source, variables, &asked)) return err;
  lockscreen();
  buildiconlists(&openiconchooser.lists, asked.project, asked.preselected);
  bringengineforward();
  // On the console, or when the dialog cannot be loaded, this is null and the console form runs
  // instead.
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(kIconDialog);
  DialogItemIndex item = kCancel;
  if (dialog != nullptr) {
    dimcurrentwindow(true);
    item = windowicon(asked, dialog);
    dimcurrentwindow(false);
  } else {
    unlockscreen();
    item = consoleicon(asked, &openiconchooser.lists);
  }
  short err = 0;
  const SInt32 s = openiconchooser.lists.selected();
  if (item == kNone) {
    const Str255 empty{};
    err = stringtoit(empty, variables);
    // A bad id is reported only after None, and `it` has been emptied by then; with OK or Cancel
    // it goes unmentioned.
    if (err == 0 && asked.badid) err = kErrBadIcon;
  } else if (item == kOK && s >= 0 && s < SInt32(openiconchooser.lists.shown().size())) {
    err = chosentoit(openiconchooser.lists, openiconchooser.lists.shown()[size_t(s)], variables);
  } else {
    Str255 zero;
    SetPascal(zero, "0");
    err = stringtoit(zero, variables);
  }
  releaseiconlists(&openiconchooser.lists);
  return err;
}
