// The list chooser of `ask list`: the statement, dialog 660 with its list, its filter and its
// wheel handler, and the console form.
#include "dialogs/listchooser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "commands/statementparts.h"
#include "dialogs/cancelbutton.h"
#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "dialogs/screenroom.h"
#include "dialogs/textlines.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/draw/region.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/lists.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "properties/propertyconverters.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "shell/listnavigation.h"
#include "values/listvalues.h"
#include "values/resulttext.h"
#include "values/runtime.h"
#include "values/runtimetexts.h"
#include "script/evaluator.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"
#include "values/stringlists.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

// Lets the person choose rows of a text in a dialog or on the console. asklist evaluates the text,
// gathers the clauses into a listparams and calls runlist, which splits the rows and picks
// windowlist or consolelist. Both fill the same answer handle and return 1 for the default button,
// 2 for the other and 0 when it failed. While the dialog runs, its window's reference value holds
// the list, where the filter and the wheel handler find it, and the filter keeps the last press
// for clickdialoglist. Rows count from 0 inside and from 1 for scripts.
constexpr SInt16 kListDialog = 660;
constexpr DialogItemIndex kListItem = 3, kPromptItem = 4;
constexpr short kErrNoClause = 2, kErrBadReturn = 153, kErrNotInteger = 13;
// The List Manager's selection flag that allows only one selected cell.
constexpr UInt8 kOneAtATime = 0x80;
constexpr char kReturn = 13;

// The rows of the text: its non-empty lines, each cut to 255 characters; *lines counts every
// return-ended line, empty ones included.
std::vector<std::string> rowsof(const char** text, long* lines) {
  // "a", an empty line and "b" give two rows but a count of three. Choices are numbered by row, so
  // "b" is number 2. The text must end in a null, and *text is left pointing at it.
  std::vector<std::string> rows;
  *lines = 0;
  const char* at = *text;
  while (*at != '\0') {
    const char* end = at;
    while (*end != kReturn && *end != '\0') ++end;
    ++*lines;
    if (end > at) rows.emplace_back(at, size_t(std::min<ptrdiff_t>(end - at, 255)));
    // Steps over a return but stays on the null, which ends the outer loop.
    at = *end == kReturn ? end + 1 : end;
  }
  *text = at;
  return rows;
}

std::vector<int> hilitedrows(Handle hilited, size_t rowcount) {
  std::vector<int> rows;
  if (hilited == nullptr) return rows;
  // Each line number takes two bytes; an odd byte at the end is ignored.
  const Size n = GetHandleSize(hilited) / 2;
  for (Size i = 0; i < n; ++i) {
    const auto* bytes = reinterpret_cast<const UInt8*>(*hilited) + i * 2;
    // High byte first, as hilitedlines writes them: the bytes 1 and 2 make 258. The cast to a
    // signed value makes negative numbers fail the range test below.
    const int line = SInt16(UInt16(bytes[0]) << 8 | bytes[1]);
    // Numbers without a row are dropped silently. The rest become zero-based and keep their order
    // and any duplicates.
    if (line >= 1 && size_t(line) <= rowcount) rows.push_back(line - 1);
  }
  return rows;
}

// What the flags let stand of a selection: one row at a time keeps the last.
std::vector<int> allowed(std::vector<int> rows, UInt8 flags) {
  // Last means last in the order given, not the lowest on the screen: 5,2 keeps row 2.
  if ((flags & kOneAtATime) != 0 && rows.size() > 1) rows.erase(rows.begin(), rows.end() - 1);
  return rows;
}

OSErr appendanswer(Handle answer, const std::vector<std::string>& rows, const std::vector<int>& chosen, bool texts) {
  std::string text;
  for (const int row : chosen) {
    // Rows are never empty, so a text that is not empty means that an entry precedes this one.
    // Rows 0 and 2 give "1,3" as numbers, or the two texts with a return between them.
    if (!text.empty()) text += texts ? "\r" : ",";
    text += texts ? rows[size_t(row)] : std::to_string(row + 1);
  }
  // Choosing nothing is no error; the answer handle is left as it came.
  if (text.empty()) return noErr;
  return PtrAndHand(text.data(), answer, Size(text.size()));
}

// The buttons as written, left to right.
std::vector<std::string> writtenbuttons(const listparams& p) {
  std::vector<std::string> written{std::string(PascalView(p.button1))};
  if (p.count >= 2) written.emplace_back(PascalView(p.button2));
  return written;
}

// The console: the rows numbered, the buttons; "2" or "1,3" chooses with the default button, a
// button's name chooses that button.
short consolelist(const listparams& p, const std::vector<std::string>& rows, Handle answer) {
  consolesay("list: " + std::string(PascalView(p.prompt)));
  for (size_t i = 0; i < rows.size(); ++i) consolesay("  " + std::to_string(i + 1) + " " + rows[i]);
  const bool two = p.count >= 2;
  const std::string first(PascalView(p.button1));
  const std::string second(PascalView(p.button2));
  const int cancel = cancelposition(writtenbuttons(p), mainglobals.withoutcancel != 0);
  const auto marked = [&](int position) { return position == cancel ? " (cancel)" : ""; };
  consolesay(two ? "1 " + first + marked(1) + "  2 " + second + marked(2) + " (default)"
                 : "1 " + first + marked(1) + " (default)");
  // These rows stand when the reply is empty, names the default button or the input ends.
  std::vector<int> chosen = allowed(hilitedrows(p.hilited, rows.size()), p.selflags);
  short item = 1;
  std::string reply;
  while (consoleread(&reply)) {
    if (reply.empty()) break;
    Str255 asked, name;
    SetPascal(asked, reply);
    if (consoleescape(reply)) {
      if (cancel != 0) {
        // Positions count from the left as written, items from the right: of two buttons position
        // 1 is item 2 and position 2 is item 1. A single button is item 1 either way.
        item = short(p.count - cancel + 1);
        break;
      }
      consolesay("list: this dialog cannot be cancelled");
      continue;
    }
    SetPascal(name, first);
    // Button names are compared before numbers are read, so a button called "2" wins over row 2.
    // Case is ignored and accents count.
    if (EqualString(asked, name, false, true)) {
      item = two ? 2 : 1;
      break;
    }
    SetPascal(name, second);
    // The second button is the default, so item keeps its starting value of 1.
    if (two && EqualString(asked, name, false, true)) break;
    std::vector<int> numbered;
    size_t at = 0;
    bool good = !reply.empty();
    // Running while at equals the size gives a trailing comma an empty last piece, so "1," is
    // refused; after "1,3" at is 4 and the loop ends.
    while (good && at <= reply.size()) {
      const size_t comma = std::min(reply.find(',', at), reply.size());
      const std::string piece = reply.substr(at, comma - at);
      // Five digits at most keep stoi within range, and only digits pass, so signs and spaces are
      // refused.
      good = !piece.empty() && piece.size() <= 5 && piece.find_first_not_of("0123456789") == std::string::npos;
      if (good) {
        const int line = std::stoi(piece);
        // One number without a row spoils the whole reply; the numbers gathered so far are then
        // discarded.
        good = line >= 1 && size_t(line) <= rows.size();
        numbered.push_back(line - 1);
      }
      at = comma + 1;
    }
    if (good) {
      chosen = allowed(numbered, p.selflags);
      break;
    }
    consolesay("list: no line or button \"" + reply + "\": reply with line numbers (\"1,3\") or a button's name");
  }
  // The answer is filled only for the default button. A failure to store it is reported as 0.
  if (item == 1 && appendanswer(answer, rows, chosen, p.returntext != 0) != noErr) return 0;
  return item;
}

// The two buttons from the right, narrowed in turns while they do not fit a third each.
void placebuttons(DialogRef dialog, const listparams& p) {
  Rect port{};
  GetWindowPortBounds(dialog, &port);
  const SInt16 width = SInt16(port.right - port.left);
  const auto best = [&](DialogItemIndex item) {
    Rect r{};
    ControlRef control = gethand(dialog, item);
    // When the control cannot tell its best size, the button gets 20 by 70.
    if (control == nullptr || GetBestControlRect(control, &r, nullptr) != noErr) r = Rect{0, 0, 20, 70};
    return r;
  };
  const SInt16 bottom = SInt16(port.bottom - 16);
  if (p.count < 2) {
    setext(dialog, 1, p.button1);
    const Rect b = best(1);
    const SInt16 right = SInt16(port.right - 16);
    const Rect r{SInt16(bottom - (b.bottom - b.top)), std::max<SInt16>(16, SInt16(right - (b.right - b.left))), bottom,
                 right};
    SetDialogItemRect(dialog, 1, &r);
    // Item 2 is hidden rather than removed, so the numbers of the list and prompt items stay as
    // they are.
    HideDialogItem(dialog, 2);
    return;
  }
  // The button written last becomes item 1, the default at the right; the one written first
  // becomes item 2 to its left.
  setext(dialog, 1, p.button2);
  setext(dialog, 2, p.button1);
  const Rect b1 = best(1), b2 = best(2);
  Rect r1{SInt16(bottom - (b1.bottom - b1.top)), SInt16(port.right - 16 - (b1.right - b1.left)), bottom,
          SInt16(port.right - 16)};
  Rect r2{SInt16(bottom - (b2.bottom - b2.top)), SInt16(r1.left - 16 - (b2.right - b2.left)), bottom,
          SInt16(r1.left - 16)};
  const SInt16 third = SInt16((width - 32) / 3);
  // The 48 is three gaps of 16: left edge, between the buttons, right edge. In a window 300 wide a
  // third is 89; buttons of 150 and 120 need 318, and five rounds bring them to 140 and 110, which
  // need 298.
  while ((r1.right - r1.left) + (r2.right - r2.left) + 48 > width) {
    const bool wide1 = r1.right - r1.left > third, wide2 = r2.right - r2.left > third;
    // Ends the loop once neither button is wider than a third, even if they still do not fit;
    // without it the loop would never finish.
    if (!wide1 && !wide2) break;
    if (wide1) {
      r1.left = SInt16(r1.left + 2);
      // Item 2 moves along with item 1's left edge, which keeps the gap of 16 between them.
      OffsetRect(&r2, 2, 0);
    }
    if (wide2) r2.left = SInt16(r2.left + 2);
  }
  SetDialogItemRect(dialog, 1, &r1);
  SetDialogItemRect(dialog, 2, &r2);
  if (const short cancel = cancelitem(writtenbuttons(p), mainglobals.withoutcancel != 0))
    SetDialogCancelItem(dialog, cancel);
}

// The dialog's size, the list's rows and the prompt's lines from the room on the screen.
Rect layout(DialogRef dialog, const listparams& p, const std::vector<std::string>& rows, long lines) {
  // The room of the screen around the point: the dialog's own window stands there for a moment.
  SInt16 width = 0, height = 0;
  dialogsize(dialog, &width, &height);
  MoveWindow(dialog, SInt16(p.h - 5), SInt16(p.v - 5), false);
  Rect room{};
  GetMaxRect(dialog, &room);
  InsetRect(&room, 20, 20);
  const SInt16 rw = SInt16(room.right - room.left), rh = SInt16(room.bottom - room.top);
  SInt16 widest = 240;
  for (const std::string& row : rows) {
    Str255 text;
    SetPascal(text, row);
    // Measured in the current port's font, so windowlist must set the port and the font before
    // calling layout.
    widest = std::max(widest, StringWidth(text));
  }
  // The widest row gets 16 more, limited by the room on the screen. With a widest row of 240 this
  // is 256, the list runs from 15 to 281 and the window is 297 wide.
  const SInt16 lw = std::min<SInt16>(SInt16(widest + 16), SInt16(rw - 62));
  // Room for at least ten rows, however short the text. The count includes empty lines, which get
  // no row of their own.
  long r = std::max(lines, 10L);
  long promptlines = 0;
  if (p.prompt[0] > 0) promptlines = getlines(p.prompt, Rect{0, 15, 29000, SInt16(lw + 25)});
  const Rect prompt{15, 15, SInt16(15 + 18 * promptlines), SInt16(lw + 25)};
  SetDialogItemRect(dialog, kPromptItem, &prompt);
  // Cuts the rows to what the screen's height leaves, but never below one. With a height of 700
  // and two prompt lines, (700 - 106 - 36) / 18 allows 31.
  r = std::max(1L, std::min(r, long((rh - 106 - 18 * promptlines) / 18)));
  // A prompt is followed by a gap of 18, so two lines put the list at 69; without a prompt it
  // starts at 15.
  const SInt16 top = SInt16(promptlines == 0 ? 15 : 15 + 18 * promptlines + 18);
  const Rect list{top, 15, SInt16(top + kDialogListRowHeight * r), SInt16(lw + 25)};
  SetDialogItemRect(dialog, kListItem, &list);
  SizeWindow(dialog, SInt16(lw + 41),
             SInt16(18 * promptlines + kDialogListRowHeight * r + 70 + (promptlines > 0 ? 18 : 0)), false);
  return list;
}

short windowlist(listparams* p, const std::vector<std::string>& rows, long lines, Handle answer, DialogRef dialog) {
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  dimcurrentwindow(true);
  SetPort(GetWindowPort(dialog));
  // Holds back the screen while the dialog is built. Both branches below must unlock it again.
  lockscreen();
  TextFont(0);
  TextSize(0);
  TextFace(0);
  setext(dialog, kPromptItem, p->prompt);
  Rect box = layout(dialog, *p, rows, lines);
  placedialog(dialog, short(p->h), short(p->v));
  // Has to follow layout, because the buttons are placed from the window's final bounds.
  placebuttons(dialog, *p);
  short item = 0;
  if (ListHandle list = newdialoglist(dialog, box)) {
    filldialoglist(list, rows);
    for (const int row : allowed(hilitedrows(p->hilited, rows.size()), p->selflags)) LSetSelect(true, Cell{SInt16(row), 0}, list);
    // Brings the first selected row into view, so the selection has to be made before it.
    LAutoScroll(list);
    (*list)->selFlags = SInt16(p->selflags);
    EventHandlerRef wheel = holddialoglist(dialog, list);
    bringupdialog(dialog);
    drawdialoglist(dialog, list);
    unlockscreen();
    // Shift and command reach the list to extend a selection. A double click chooses only when one
    // row at a time is allowed, since otherwise it may be part of selecting several.
    item = runlistdialog(dialog, list, shiftKey | cmdKey, (p->selflags & kOneAtATime) != 0);
    if (item == 1) {
      std::vector<int> chosen;
      // LGetSelect searches on from the cell it is given, so the row is stepped past each hit;
      // without that the same cell would be found forever.
      for (Cell cell{0, 0}; LGetSelect(true, &cell, list); ++cell.v) chosen.push_back(cell.v);
      appendanswer(answer, rows, chosen, p->returntext != 0);
    }
    // The list goes before enddialog, since it belongs to the dialog's window.
    releasedialoglist(dialog, list, wheel);
  } else {
    unlockscreen();
  }
  mainglobals.withoutcancel = 0;
  dimcurrentwindow(false);
  enddialog(dialog, saved);
  return item;
}

// `using` with its style words, up to the next clause or the statement's end.
short stylewords(const atom* atoms, const char* source, long* at, UInt8* flags) {
  std::string words;
  for (; !statementends(atoms[*at].token); ++*at) {
    const SInt16 t = atoms[*at].token;
    // The word that opens the next clause is not consumed; asklist goes on from it.
    if (t == tkat || t == tkhilitedlines || t == tkreturn || t == tkprompt || t == tkwith) break;
    Str255 word;
    atomtostring(atoms + *at, source, word);
    words += std::string(PascalView(word)) + " ";
  }
  Str255 text;
  SetPascal(text, words.substr(0, 255));
  short bits = 0;
  // An unknown style leaves *flags untouched. Styles that are accepted replace the flags
  // completely, including the default of one row at a time.
  if (const short err = getliststyles(text, &bits)) return err;
  *flags = UInt8(bits & 0xFF);
  return 0;
}

// `hilitedLines` and its comma-separated integers, as 16-bit line numbers.
short hilitedlines(hier* context, atom* atoms, const char* source, Handle variables, long* at, Handle* out) {
  Handle text = nullptr;
  long used = 0;
  if (const short err = listonewh(context, atoms + *at, source, variables, &used, &text)) return err;
  *at += used;
  const std::string joined(*text, size_t(GetHandleSize(text)));
  DisposeHandle(text);
  std::string lines;
  size_t from = 0;
  while (from <= joined.size()) {
    const size_t comma = std::min(joined.find(',', from), joined.size());
    std::string piece = joined.substr(from, comma - from);
    // Spaces around a number are dropped, so " 3 " reads as "3"; a piece of spaces only becomes
    // empty and is refused below.
    piece.erase(0, piece.find_first_not_of(' '));
    piece.erase(piece.find_last_not_of(' ') + 1);
    const bool negative = !piece.empty() && piece.front() == '-';
    // The first test refuses both an empty piece and a lone "-". The limit of six characters keeps
    // stoi within range.
    if (piece.size() == size_t(negative) || piece.size() > 6 ||
        piece.find_first_not_of("0123456789", negative ? 1 : 0) != std::string::npos)
      return kErrNotInteger;
    const int n = std::stoi(piece);
    // High byte first whatever the machine's own order, because hilitedrows puts the numbers
    // together that way.
    lines.push_back(char((n >> 8) & 0xFF));
    lines.push_back(char(n & 0xFF));
    from = comma + 1;
  }
  // A second clause replaces the first, whose handle would otherwise leak. Nothing is replaced
  // until every number has been read.
  if (*out != nullptr) DisposeHandle(*out);
  return PtrToHand(lines.data(), out, Size(lines.size())) == noErr ? 0 : kErrNoMemory;
}

}  // namespace

ListHandle newdialoglist(DialogRef dialog, Rect box) {
  // The List Manager draws the vertical scroll bar outside the list's view, so its width is taken
  // off here; drawdialoglist adds it back for the frame.
  box.right = SInt16(box.right - mainglobals.scrollbarwidth);
  const Rect bounds{0, 0, 0, 1};
  ListHandle list = nullptr;
  // Made with drawing off and no rows, so that filling it paints nothing; holddialoglist turns
  // drawing on.
  if (CreateCustomList(&box, &bounds, Point{kDialogListRowHeight, 0}, MyListDefinition, dialog, false, false, false,
                       true, &list) != noErr)
    return nullptr;
  // The line sits in the middle of its row, which is taller than the line.
  FontInfo font{};
  // Measures the current port's font, so the caller sets port and font first.
  GetFontInfo(&font);
  (*list)->indent.v = SInt16(font.ascent + (kDialogListRowHeight - font.ascent - font.descent) / 2);
  return list;
}

void filldialoglist(ListHandle list, const std::vector<std::string>& rows) {
  // A row count of 0 deletes all rows, so a list can be filled again.
  LDelRow(0, 0, list);
  for (const std::string& row : rows) {
    const SInt16 at = LAddRow(1, SInt16((*list)->dataBounds.bottom), list);
    LSetCell(row.data(), SInt16(row.size()), Cell{at, 0}, list);
  }
}

ListHandle dialoglist(DialogRef dialog) { return reinterpret_cast<ListHandle>(GetWRefCon(dialog)); }

// Makes a filled list live: drawing on, reachable through the dialog and scrolled by the wheel.
// The handler returned must be given to releasedialoglist, which undoes this.
EventHandlerRef holddialoglist(DialogRef dialog, ListHandle list) {
  (*list)->lActive = true;
  LSetDrawingMode(true, list);
  SetWRefCon(dialog, reinterpret_cast<SRefCon>(list));
  const EventTypeSpec wheel{kEventClassMouse, kEventMouseWheelMoved};
  EventHandlerRef handler = nullptr;
  InstallApplicationEventHandler(PcomaRTasklistmousewheelproc, 1, &wheel, nullptr, &handler);
  return handler;
}

void releasedialoglist(DialogRef dialog, ListHandle list, EventHandlerRef wheel) {
  // The handler and the reference go before the list itself, so that no event can reach a disposed
  // list.
  if (wheel != nullptr) RemoveEventHandler(wheel);
  SetWRefCon(dialog, 0);
  LDispose(list);
}

void drawdialoglist(DialogRef dialog, ListHandle list) {
  EraseRect(&(*list)->rView);
  LUpdate(nullptr, list);
  Rect frame = (*list)->rView;
  // The frame takes in the scroll bar and lies one pixel outside the list.
  frame.right = SInt16(frame.right + mainglobals.scrollbarwidth);
  InsetRect(&frame, -1, -1);
  DrawThemeListBoxFrame(&frame, IsWindowHilited(dialog) ? kThemeStateActive : kThemeStateInactive);
}

namespace {
// The press the list dialogs' filter saw last: the one that hit the list when its item comes back.
EventRecord listpress{};
}  // namespace

// Replays the press that listdialogevent recorded, since the dialog loop reports only an item
// number. The press is in screen coordinates and has to be converted in the dialog's port. Only
// the modifiers in keys get through to the list.
Boolean clickdialoglist(DialogRef dialog, ListHandle list, EventModifiers keys) {
  Point where = listpress.where;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  GlobalToLocal(&where);
  SetPort(saved);
  return LClickAt(where, EventModifiers(listpress.modifiers & keys), listpress.when, list);
}

DialogItemIndex runlistdialog(DialogRef dialog, ListHandle list, EventModifiers keys, bool twicechooses) {
  DialogItemIndex item = 0;
  while (item == 0 || item > 2) {
    MovableModalDialog(dialog, PcomaRTlistdlog, &item);
    // If the dialog is no longer a dialog window, its list must not be touched, so the loop stops
    // with the item as it stands.
    if (!IsDialogWindow(dialog)) break;
    if (item != kListItem) continue;
    if (clickdialoglist(dialog, list, keys) && twicechooses) {
      // A double click ends the dialog just as pressing the default button does, flash included.
      flashdefault(dialog);
      item = 1;
    }
  }
  return item;
}

// A value is the filter's final answer. None means a key press that the caller may use for the
// list, as PcomaRTlistdlog does.
std::optional<Boolean> listdialogevent(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  // Recorded before the event is passed on, because clickdialoglist needs it once the list item is
  // reported.
  if (event->what == mouseDown) listpress = *event;
  if (event->what == updateEvt) {
    drawdialogupdate(dialog, event, false);
    ListHandle list = dialoglist(dialog);
    // The list is drawn after the dialog's own update, which would otherwise cover it, and only
    // when the update is for this window.
    if (list != nullptr && reinterpret_cast<WindowRef>(event->message) == dialog) drawdialoglist(dialog, list);
    return false;
  }
  if (event->what != keyDown && event->what != autoKey) return PdialogRTstdialog(dialog, event, itemHit);
  const char c = char(event->message & charCodeMask);
  if ((event->modifiers & optionKey) != 0 && c == kReturn) return false;
  // When cancelling is ruled out, escape and command-period fall through as ordinary keys.
  if (mainglobals.withoutcancel == 0 && (c == 27 || ((event->modifiers & cmdKey) != 0 && c == '.')))
    return presscancel(dialog, itemHit);
  if (keyabort(c)) return pressdefault(dialog, event, itemHit);
  return std::nullopt;
}

Boolean PcomaRTlistdlog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  if (const std::optional<Boolean> answer = listdialogevent(dialog, event, itemHit)) return *answer;
  // A result of 0 from navigatelist means that it had no use for the key, which then goes to the
  // search by typing.
  if (ListHandle list = dialoglist(dialog); list != nullptr && navigatelist(event, list) == 0) searchlist(list, event);
  return false;
}

// Installed for the whole application, so it sees wheel events meant for other windows too and has
// to find the list through the front dialog.
OSStatus PcomaRTasklistmousewheelproc(EventHandlerCallRef, EventRef event, void*) {
  WindowRef front = FrontNonFloatingWindow();
  UInt16 axis = 0;
  SInt32 delta = 0;
  UInt32 modifiers = 0;
  GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
  GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta);
  GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
  ListHandle list = front != nullptr && IsDialogWindow(front) ? dialoglist(front) : nullptr;
  // The delta starts at 0, so an event without one is passed on as well, and other handlers can
  // still take it.
  if (delta == 0 || axis != kEventMouseWheelAxisY || list == nullptr) return eventNotHandledErr;
  SInt16 step = 1;
  if ((modifiers & optionKey) != 0) step = 5;
  // The keys choose a step and do not multiply: 1 row plain, 5 with option, 10 with command, 20
  // with both.
  if ((modifiers & cmdKey) != 0) step = SInt16((modifiers & optionKey) != 0 ? 20 : 10);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(front));
  // A negative delta means turning the wheel down, and a positive row count scrolls down. Only the
  // sign counts: -3 with option moves 5 rows down.
  LScroll(0, SInt16(delta < 0 ? step : -step), list);
  SetPort(saved);
  return noErr;
}

short asklist(hier* context, atom* atoms, const char* source, Handle variables) {
  Handle lines = nullptr;
  {
    fred value{};
    long used = 0;
    if (const short err = expression(context, atoms, source, variables, &used, &value)) return err;
    const short err = fredtonewh(&value, &lines);
    // Disposed before the error is tested, so that a failed conversion does not leak the value.
    disposfred(&value);
    if (err != 0) return err;
    // From here positions count from the first clause after the list expression.
    atoms += used;
  }
  while (GetHandleSize(lines) > 0 && (*lines)[GetHandleSize(lines) - 1] == kReturn) SetHandleSize(lines, GetHandleSize(lines) - 1);
  listparams p{};
  // -1 for both stands for no place given.
  p.h = p.v = -1;
  p.count = 0;
  p.selflags = kOneAtATime;
  short err = appendstop(lines);
  std::vector<std::string> names;
  // Each branch that succeeds moves at past its clause, and any error ends the loop. Clauses may
  // come in any order, and a repeated one overrides the earlier.
  for (long at = 0; err == 0 && !statementends(atoms[at].token);) {
    const SInt16 t = atoms[at].token;
    long used = 0;
    if (t == tkat) {
      short h = -1, v = -1;
      err = getloc(context, atoms + at + 1, source, variables, &used, &h, &v);
      p.h = h;
      p.v = v;
      // One for the clause word itself, then the atoms its operands used.
      at += 1 + used;
    } else if (t == tkhilitedlines) {
      ++at;
      err = hilitedlines(context, atoms, source, variables, &at, &p.hilited);
    } else if (t == tkreturn) {
      const SInt16 next = tokenahead(atoms + at, 1);
      // `return` must be followed by `text` or `lines`; without the clause the answer holds line
      // numbers.
      if (next != tktext && next != tklines) {
        err = kErrBadReturn;
      } else {
        p.returntext = next == tktext ? 1 : 0;
        at += 2;
      }
    } else if (t == tkusing) {
      ++at;
      err = stylewords(atoms, source, &at, &p.selflags);
    } else if (t == tkprompt) {
      err = operandtext(context, atoms + at + 1, source, variables, false, &used, p.prompt);
      at += 1 + used;
    } else if (t == tkwith) {
      names.clear();
      ++at;
      for (int n = 0; n < 2 && err == 0; ++n) {
        Str255 name;
        err = operandtext(context, atoms + at, source, variables, true, &used, name);
        if (err != 0) break;
        names.emplace_back(PascalView(name));
        at += used;
        // A second name is read only after `or` or a comma; otherwise the clause ends here.
        if (n == 0 && (atoms[at].token == tkor || atoms[at].token == tkcomma))
          ++at;
        else
          break;
      }
    } else {
      err = kErrNoClause;
    }
  }
  if (err != 0) {
    mainglobals.withoutcancel = 0;
    DisposeHandle(lines);
    // On this path runlist never ran, so the handle is still owned here. After runlist it has
    // already been disposed.
    if (p.hilited != nullptr) DisposeHandle(p.hilited);
    return err;
  }
  if (names.empty()) names.emplace_back(PascalView(upstrsrc(1)));
  SetPascal(p.button1, names[0]);
  if (names.size() > 1) SetPascal(p.button2, names[1]);
  p.count = short(names.size());
  // p.text points straight into the block, which must not move while the dialog allocates memory.
  HLock(lines);
  p.text = *lines;
  Handle answer = NewHandle(0);
  const short item = answer != nullptr ? runlist(&p, answer) : 0;
  HUnlock(lines);
  DisposeHandle(lines);
  Str255 button{};
  // Item 1 is the button written last, so with two buttons its name is in button2. Item 0 matches
  // neither test and leaves the name empty.
  if (item == 1) SetPascal(button, PascalView(p.count > 1 ? p.button2 : p.button1));
  if (item == 2) SetPascal(button, PascalView(p.button1));
  // `it` is set first, and `the result` only if that worked. With item 2 the answer is still
  // empty, so `it` becomes empty.
  err = answer != nullptr ? handtoit(answer, variables) : short(kErrNoMemory);
  if (answer != nullptr) DisposeHandle(answer);
  if (err == 0) err = setresult(PascalView(button));
  return err;
}

short runlist(listparams* params, Handle answer) {
  bringengineforward();
  long lines = 0;
  const std::vector<std::string> rows = rowsof(&params->text, &lines);
  // Falls back to the console form when the dialog cannot be made, not only when dialogs are sent
  // there.
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(kListDialog);
  const short item = dialog == nullptr ? consolelist(*params, rows, answer) : windowlist(params, rows, lines, answer, dialog);
  // Takes over params->hilited and clears the field, so the caller must neither use nor dispose
  // the handle afterwards. params->text has moved to the end of the text as well.
  if (params->hilited != nullptr) DisposeHandle(params->hilited);
  params->hilited = nullptr;
  mainglobals.withoutcancel = 0;
  return item;
}

short xrunlist(listparams* params, Handle answer) {
  // runlist would read and dispose the handle, so one that is not valid is dropped first and the
  // list opens with nothing selected.
  if (params->hilited != nullptr && !ishandlevalid(params->hilited)) params->hilited = nullptr;
  return runlist(params, answer);
}
