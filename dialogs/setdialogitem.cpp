// setDialogItem: the words that change an item string, applied left to right and stored at the
// end, so that an error leaves the variable as it was.
#include "dialogs/setdialogitem.h"

#include <string>

#include "commands/funforms.h"
#include "dialogs/resourcedialogs.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/menus.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/keywords.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/textcompare.h"
#include "values/variables.h"

namespace {

// Splits comsetdialogitem into two forms by the token after the leading number: a menu word sends
// the line to fillmenu, otherwise the number is an item whose string is edited in memory. For an
// item, wordat turns each argument into a keyword token and applyword changes fixed positions of
// the string: 0 holds the kind, 1 visibility, 2 enabling, 3 the action letter or command key, 4 a
// backslash, and the text starts at 5. Both advance the same position, so applyword finds its
// value right after the word.
constexpr SInt16 kNoKeyword = 4;
enum : SInt16 { kErrBadWord = 2, kErrNoSuchMenu = 63, kErrNoSuchItem = 64, kErrNotAUserItem = 152 };
enum : SInt16 {
  tkclearword = 2014, tkresetword = 2159, tksetword = 2182, tkcmdkey = 3025, tkcontents = 4076, tkdisabled = 4087,
  tkvisible = 4308, tkbox = 11024, tkdoubleline = 11081, tkenabled = 11098, tkerase = 11101, tkgraphic = 11132,
  tkgraybox = 11135, tkgrayline = 11136, tkgraylinebox = 11137, tkinvisible = 11155, tkmodalbox = 11199,
  tkpicture = 11245, tktextword = 11331,
};

void skipcomma(const atom* t, long* at) {
  if (t[*at].token == tkcomma) ++*at;
}

bool takenasword(SInt16 token) {
  return intokenrange(token, nountokens) || intokenrange(token, propertytokens) ||
         intokenrange(token, constanttokens) || intokenrange(token, modifiertokens);
}

// The next word: a noun, property, constant or modifier as it stands, anything else the keyword
// its expression's text spells (none when that fails).
SInt16 wordat(hier* h, atom* t, const char* source, Handle vars, long* at) {
  if (takenasword(t[*at].token)) return t[(*at)++].token;
  std::string text;
  // A failed read loses its own error here: token 4 matches no case in applyword, which then
  // answers kErrBadWord.
  if (readtextarg(h, t, source, vars, at, &text) != 0) return kNoKeyword;
  return stringtotoken(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()));
}

// The digits follow the order of the boxstyles table in useritemdrawing.cpp. The fallback is the
// NUL character, not '0', so callers can test the result for zero.
char boxstyle(SInt16 word) {
  switch (word) {
    case tkbox: return '0';
    case tkdoubleline: return '1';
    case tkgrayline: return '2';
    case tkmodalbox: return '3';
    case tkgraybox: return '4';
    case tkgraylinebox: return '5';
    default: return 0;
  }
}

bool isuserword(SInt16 word) {
  return word == tktextword || word == tkpicture || word == tkerase || word == tkresetword || word == tkgraphic ||
         boxstyle(word) != 0;
}

// One word applied to the item string (at least five characters, the text from position 5).
short applyword(SInt16 word, hier* h, atom* t, const char* source, Handle vars, long* at, std::string* s) {
  if (isuserword(word) && lowertable[UInt8((*s)[0])] != 'u') return kErrNotAUserItem;
  const auto withvalue = [&](std::string* value) {
    skipcomma(t, at);
    return readtextarg(h, t, source, vars, at, value);
  };
  std::string value;
  switch (word) {
    case tkenabled: (*s)[2] = 'e'; return 0;
    case tkdisabled: (*s)[2] = 'd'; return 0;
    case tkvisible: (*s)[1] = 'v'; return 0;
    case tkinvisible: (*s)[1] = 'i'; return 0;
    case tksetword: (*s)[3] = 's'; return 0;
    case tkclearword: (*s)[3] = 'c'; return 0;
    case tkerase: (*s)[3] = 'e'; return 0;
    case tkresetword: (*s)[3] = 'z'; return 0;
    case tkcmdkey:
      if (const short err = withvalue(&value)) return err;
      // One character is kept: KL stores K. An empty value leaves position 3 as it was.
      if (!value.empty()) (*s)[3] = value[0];
      return 0;
    case tkcontents:
    case tktextword:
    case tkpicture:
      if (const short err = withvalue(&value)) return err;
      if (word == tktextword) (*s)[3] = 't';
      if (word == tkpicture) (*s)[3] = 'p';
      // With the value Hi, the string uve-\old becomes uvet\Hi for the text word and uve-\Hi for
      // contents, which keeps position 3. Replacing from 5 throws on a string shorter than that,
      // hence the minimum length.
      s->replace(5, std::string::npos, value);
      return 0;
    default:
      if (const char style = boxstyle(word)) {
        (*s)[3] = 'a';
        s->replace(5, std::string::npos, 1, style);
        return 0;
      }
      return kErrBadWord;
  }
}

// The pop-up menu form: the menu of the current resource file refilled from the text.
short fillmenu(hier* h, atom* t, const char* source, Handle vars, long at, SInt32 menuid) {
  ++at;
  skipcomma(t, &at);
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  // Get1Resource looks only in the current resource file, whereas GetMenu searches the chain of
  // open ones; this check keeps a menu with the same id in another file from being refilled
  // instead.
  if (Get1Resource(fourcc("MENU"), SInt16(menuid)) == nullptr) return kErrNoSuchMenu;
  MenuRef menu = GetMenu(SInt16(menuid));
  if (menu == nullptr) return kErrNoSuchMenu;
  while (CountMenuItems(menu) > 0) DeleteMenuItem(menu, CountMenuItems(menu));
  Str255 items;
  SetPascal(items, text);
  AppendMenu(menu, items);
  return 0;
}

}  // namespace

short comsetdialogitem(hier* h, atom* t, const char* source, Handle vars) {
  long at = 1;
  SInt32 item = 0;
  if (const short err = readlongarg(h, t, source, vars, &at, &item)) return err;
  skipcomma(t, &at);
  if (t[at].token == tkmenu) return fillmenu(h, t, source, vars, at, item);
  varentry entry{};
  if (getitemvars(vars, item, &entry, false, nullptr) != 0) return kErrNoSuchItem;
  std::string s;
  if (const short err = fredtostdstring(recordof(entry), &s)) return err;
  // Too short for the four flag positions and the backslash, so it starts afresh; this upholds
  // applyword's length rule.
  if (s.size() < 5) s = "----\\";
  while (!endsline(t + at)) {
    const SInt16 word = wordat(h, t, source, vars, &at);
    if (const short wrong = applyword(word, h, t, source, vars, &at, &s)) return wrong;
    skipcomma(t, &at);
  }
  Str255 text;
  SetPascal(text, s);
  return stringtofred(text, recordof(entry));
}
