// The program chooser: the statement, the listing of a machine's programs, dialog 670 with its
// filter, and the console form.
#include "dialogs/programchooser.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "commands/statementparts.h"
#include "dialogs/console.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "dialogs/listchooser.h"
#include "dialogs/modalloop.h"
#include "fields/listfields.h"
#include "platform/core/draw/region.h"
#include "platform/core/localaddress.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/lists.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/paramtext.h"
#include "properties/globalrows.h"
#include "values/stringlists.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "shell/listnavigation.h"
#include "system/programlists.h"
#include "system/remotelist.h"
#include "values/diagnostics.h"
#include "values/variables.h"

namespace {

// Lets the person pick a program on this or another machine and answers with its address: the
// prefix, the machine, a slash and the program's name. The statement and the external entry both
// prepare an address and go through runanswerprogramX, which uses the dialog or, when there is
// none, the console. Both forms fill their rows with populateprocesslist, and both join the chosen
// row to the address with programaddress. Item 1 means chosen and 2 cancelled; the window form can
// also end with 0, when no list could be made.
constexpr std::string_view kPrefix = "eppc://";
constexpr SInt16 kProgramDialog = 670;
constexpr DialogItemIndex kListItem = 3, kAddressItem = 4, kListButton = 5;
constexpr short kErrNoClause = 2, kCancelText = 1;
constexpr SInt16 kAddressWord = 4001;  // the property word `address`

// The text is lowered before the comparison but kPrefix is not, so kPrefix must stay in lower
// case.
bool prefixed(std::string_view text) {
  if (text.size() < kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kPrefix[i]) return false;
  return true;
}

bool sameaddress(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A Str255 holds at most 255 bytes, so rows and answers are cut to that length.
std::string cut255(std::string text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

// The answer for a row: the prefix (once), the address, "/" and the program.
std::string programaddress(const std::string& address, const std::string& row) {
  // The address may be bare, as typed, or already prefixed, as populateprocesslist leaves it after
  // a remote listing.
  return (prefixed(address) ? address : std::string(kPrefix) + address) + "/" + row;
}

// LGetSelect with true searches on from the cell given, so starting at 0, 0 finds the first
// selected row.
bool rowselected(ListHandle list) {
  Cell cell{0, 0};
  return LGetSelect(true, &cell, list);
}

// The address field's machine listed anew.
void listaddress(DialogRef dialog, ListHandle list, const std::string& local) {
  Str255 typed;
  getext(dialog, kAddressItem, typed, 255);
  std::string address(PascalView(typed));
  std::vector<std::string> rows;
  // The address here is a copy, so the form populateprocesslist gives it does not reach the field.
  // A failed listing leaves no rows, and the list is then shown empty.
  populateprocesslist(&rows, &address, local);
  filldialoglist(list, rows);
  drawdialoglist(dialog, list);
}

// The outer loop lists a machine and the inner one asks until a reply settles something: a program
// ends the call with 1, a new address goes back to the listing, and end of input, an empty line or
// an escape gives 2.
short consoleprograms(ConstStr255Param prompt, std::string* address, const std::string& local) {
  consolesay("program: " + std::string(PascalView(prompt)));
  std::vector<std::string> rows;
  for (;;) {
    populateprocesslist(&rows, address, local);
    consolesay("address: " + (address->empty() ? local : *address));
    for (size_t i = 0; i < rows.size(); ++i) consolesay("  " + std::to_string(i + 1) + " " + rows[i]);
    std::string reply;
    for (;;) {
      if (!consoleread(&reply) || reply.empty() || consoleescape(reply)) return 2;
      // At most five digits keeps the value, up to 99999, within what stoi can convert; a longer
      // row of digits is looked up only as a name.
      const bool number = reply.size() <= 5 && reply.find_first_not_of("0123456789") == std::string::npos;
      const size_t n = number ? size_t(std::stoi(reply)) : 0;
      const auto named = std::find(rows.begin(), rows.end(), reply);
      if ((n >= 1 && n <= rows.size()) || named != rows.end()) {
        *address = programaddress(address->empty() ? local : *address, n >= 1 ? rows[n - 1] : *named);
        return 1;
      }
      // The search starts after the prefix so that the prefix's own slashes do not count as the
      // one before a program.
      if (prefixed(reply) && reply.find('/', kPrefix.size()) != std::string::npos) {
        *address = reply;  // a whole program address
        return 1;
      }
      if (dottedquadhost(prefixed(reply) ? reply : std::string(kPrefix) + reply)) {
        *address = reply;
        // Leaves only the inner loop, so the new machine's programs are listed before the next
        // question.
        break;
      }
      consolesay("program: no program \"" + reply + "\": reply with a program's name or number, or an address");
    }
  }
}

short windowprograms(ConstStr255Param prompt, std::string* address, const std::string& local, DialogRef dialog) {
  InitCursor();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  dimcurrentwindow(true);
  SetPort(GetWindowPort(dialog));
  SetDialogCancelItem(dialog, 2);
  ParamText(prompt, nullptr, nullptr, nullptr);
  Str255 field;
  SetPascal(field, *address);
  setext(dialog, kAddressItem, field);
  SelectDialogItemText(dialog, kAddressItem, 0, 32767);
  Rect box{};
  getdlgrect(dialog, kListItem, &box);
  short item = 0;
  if (ListHandle list = newdialoglist(dialog, box)) {
    (*list)->selFlags = 0x80;
    EventHandlerRef wheel = holddialoglist(dialog, list);
    // OK stays dull until a row is selected, since the answer needs one.
    dullcon(dialog, 1);
    placedialog(dialog, -1, -1);
    bringupdialog(dialog);
    listaddress(dialog, list, local);
    // Only OK and Cancel end the loop; hits on the list, the address field and the list button are
    // dealt with and the dialog runs on.
    while (item == 0 || item > 2) {
      MovableModalDialog(dialog, PcomaRTPPCdlog, &item);
      if (!IsDialogWindow(dialog)) break;
      if (item == kListItem) {
        const bool twice = clickdialoglist(dialog, list, 0);
        if (rowselected(list)) {
          litecon(dialog, 1);
          if (twice) {
            flashdefault(dialog);
            // A double click on a row counts as OK and ends the loop by its item number.
            item = 1;
          }
        } else {
          dullcon(dialog, 1);
        }
      } else if (item == kListButton) {
        // Listing anew replaces the rows and with them the selection, so OK is dulled first.
        dullcon(dialog, 1);
        listaddress(dialog, list, local);
      }
    }
    if (item == 1) {
      Str255 typed;
      getext(dialog, kAddressItem, typed, 255);
      Cell cell{0, 0};
      if (LGetSelect(true, &cell, list)) {
        char bytes[255];
        // LGetCell takes the buffer's size here and puts back the length copied. Rows were cut to
        // 255 bytes when listed, so the buffer holds a whole one.
        SInt16 length = sizeof bytes;
        LGetCell(bytes, &length, cell, list);
        *address = programaddress(std::string(PascalView(typed)), std::string(bytes, size_t(length)));
      }
    }
    releasedialoglist(dialog, list, wheel);
  }
  mainglobals.withoutcancel = 0;
  dimcurrentwindow(false);
  enddialog(dialog, saved);
  return item;
}

}  // namespace

std::optional<std::string> dottedquadhost(std::string_view url) {
  if (!prefixed(url)) return std::nullopt;
  std::string_view host = url.substr(kPrefix.size());
  // A missing slash or colon gives npos, the largest size_t, so min picks whichever comes first,
  // or the whole host when there is neither.
  host = host.substr(0, std::min(host.find('/'), host.find(':')));
  int parts = 0;
  size_t at = 0;
  // Running while at equals the size catches an empty host and one ending in a period: both leave
  // an empty part, which is refused.
  while (at <= host.size()) {
    const size_t period = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, period - at);
    // The length and digit tests come before stoi, which would throw on a part without digits. So
    // 255 passes, 256 fails on its value and 0255 on its length.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(part)) > 255)
      return std::nullopt;
    ++parts;
    at = period + 1;
  }
  if (parts != 4) return std::nullopt;
  return std::string(host);
}

std::optional<std::string> programrow(std::string_view path) {
  std::string macroman;
  // The cut comes after the conversion, when each character is one byte, so no character is split.
  // A name that Mac Roman cannot hold gives no row.
  if (!UTF8ToMacRoman(urldecoded(std::string(path)), &macroman)) return std::nullopt;
  return cut255(macroman);
}

// Answers 0 when done, 1 when the remote machine gave no list and 2, with a beep, when the address
// is not four numbers. The rows are cleared first, so after a failure they are empty. The address
// is rewritten only after a remote listing, to the prefix and host without port or path.
short populateprocesslist(std::vector<std::string>* rows, std::string* address, std::string_view local) {
  rows->clear();
  if (address->empty() || sameaddress(*address, local)) {
    Handle text = NewHandle(0);
    if (text == nullptr) return 0;
    buildprograms(text);
    const std::string all(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    size_t at = 0;
    while (at < all.size()) {
      size_t end = all.find_first_of("\r\n", at);
      if (end == std::string::npos) end = all.size();
      // Empty lines are skipped, which also copes with a return and linefeed pair: the return ends
      // the row, and the linefeed then ends an empty one.
      if (end > at) rows->push_back(cut255(all.substr(at, end - at)));
      at = end + 1;
    }
    return 0;
  }
  const std::string url = prefixed(*address) ? *address : std::string(kPrefix) + *address;
  const std::optional<std::string> host = dottedquadhost(url);
  if (!host) {
    KVBeep(1);
    return 2;
  }
  std::string error;
  const auto programs = AEListProcessesOnRemoteMachine(url, &error);
  if (!programs) return 1;
  for (const std::string& path : *programs)
    if (const auto row = programrow(path)) rows->push_back(*row);
  *address = std::string(kPrefix) + *host;
  return 0;
}

Boolean PcomaRTPPCdlog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  // An answer here means the event is dealt with; without one it is a key left for this filter to
  // interpret.
  if (const std::optional<Boolean> answer = listdialogevent(dialog, event, itemHit)) return *answer;
  ListHandle list = dialoglist(dialog);
  const char c = char(event->message & charCodeMask);
  if (list == nullptr) return false;
  // These keys leave the address as it is, so the rows stay. OK is only ever lit here, once a row
  // is selected.
  if (navigatelist(event, list) != 0 || c == 28 || c == 29) {
    if (rowselected(list)) litecon(dialog, 1);
    return false;
  }
  // Typed into the address: the list no longer belongs to it.
  LDelRow(0, 0, list);
  drawdialoglist(dialog, list);
  // Without rows there is nothing to choose, so OK waits until the list button has listed the new
  // address and a row is selected. False then lets the dialog type the key into the field.
  dullcon(dialog, 1);
  return false;
}

// The address goes in as the starting machine, with an empty one standing for this machine, and
// comes out as the program's address. It is written only when the item is 1.
short runanswerprogramX(ConstStr255Param prompt, Str255 address) {
  mainglobals.withoutcancel = 0;
  bringengineforward();
  const std::string local = LocalIPv4Address();
  std::string given(PascalView(address));
  if (given.empty()) given = local;
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(kProgramDialog);
  const short item = dialog == nullptr ? consoleprograms(prompt, &given, local) : windowprograms(prompt, &given, local, dialog);
  if (item == 1) SetPascal(address, cut255(given));
  return item;
}

short answerprogram(hier* context, atom* atoms, const char* source, Handle variables) {
  wind& current = mainglobals.current;
  if (current.window != nullptr && current.restricted != 0) return kErrRestrictedCommand;
  bringengineforward();
  Str255 prompt;
  long used = 0;
  if (const short err = operandtext(context, atoms + 1, source, variables, false, &used, prompt)) return err;
  // The operand began at atom 1, so its length is counted from there.
  long at = 1 + used;
  emptyresult();
  Str255 address{};
  if (atoms[at].token == tkwith || atoms[at].token == tkusing) {
    ++at;
    if (statementends(atoms[at].token)) return kErrNoClause;
    // The word is skipped only when something follows it; standing last, it is itself read as the
    // operand.
    if (atoms[at].token == kAddressWord && !statementends(tokenahead(atoms + at, 1))) ++at;
    if (const short err = operandtext(context, atoms + at, source, variables, false, &used, address)) return err;
    at += used;
    if (!statementends(atoms[at].token)) return kErrWordsLeft;
  }
  // The bare form is what sameaddress can match with the local address; programaddress puts the
  // prefix back in the answer.
  if (prefixed(PascalView(address))) SetPascal(address, PascalView(address).substr(kPrefix.size()));
  const short item = runanswerprogramX(prompt, address);
  // Any item but 1 is reported as cancelled, including the 0 of a dialog whose list could not be
  // made.
  if (item == 1) return stringtoit(address, variables);
  return cancelledtoit(variables);
}

// The return value is 0 whatever happens, so a caller learns of a cancel only from the answer,
// which then holds the cancel text. A null default address starts with this machine.
short xanswerprogram(ConstStr255Param prompt, ConstStr255Param defaultaddress, Str255 answer) {
  answer[0] = 0;
  Str255 address{};
  if (defaultaddress != nullptr) {
    std::string_view given = PascalView(defaultaddress);
    if (given.size() > 6 && prefixed(given)) given = given.substr(kPrefix.size());
    SetPascal(address, given);
  }
  if (runanswerprogramX(prompt, address) == 1)
    SetPascal(answer, PascalView(address));
  else
    SetPascal(answer, PascalView(resultstr(kCancelText)));
  return 0;
}
