// describe and exists over the project's books, card indexes and spot lists.
#include "commands/describe.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/functions.h"
#include "commands/iotalisting.h"
#include "platform/core/memory.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/menusets.h"
#include "store/cardindex.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "system/filerefs.h"
#include "system/longpaths.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/variables.h"

namespace {

// Writes the text lines that describe returns and answers whether a file, folder, object or
// variable exists. fundescribe resolves the object and reads what to list and in which mode;
// describe then picks by the object's kind the helpers that append to one string. That string
// becomes a value only at the end, so an error midway returns no partial listing. funexists tries
// its meanings in a fixed order: file or folder, then object, then variable. Descriptors and books
// fetched on the way are given back before either function returns.
enum : SInt16 { tkbackgrounds = 11019, tkget = 2074, tkeditor = 2061, tkbrowse = 11025 };

constexpr short kErrBadValue = 2;
constexpr short kErrUnclosed = 8;
constexpr short kErrNoSuchItem = 64;
constexpr short kErrNotAList = 131;
constexpr SInt16 kPlainField = 300, kScrollingField = 301, kListField = 302, kScrollingList = 303;
constexpr short kErrRestricted = 176;

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

std::string storename(file* f, SInt32 storeid) {
  Str255 name{};
  // A name that cannot be read gives an empty string, so the item is still listed with its number
  // and id.
  if (namevir(f, storeid, name) != noErr) return {};
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// "Wind", "Card" … lines: the id alone in the list mode, else the number, name and id by tabs.
void adddescription(SInt16 kind, long number, UInt32 id, UInt32 extra, const std::string& name, std::string* out, SInt16 mode) {
  const char* word = kind == refitem ? "Item" : kind == refmenu ? "Menu" : kind == refcard ? "Card" : kind == refwindow ? "Wind"
                     : mode == tklist ? "Bkgnd" : "Back";
  // The list mode yields text that reads as a reference, such as "Item id 3 of menu id 128"; the
  // other form gives columns such as "Card", 2, "Home" and 3010 with tabs between them.
  if (mode == tklist) {
    *out += std::string(word) + " id " + std::to_string(id);
    if (kind == refitem && extra != 0) *out += " of menu id " + std::to_string(extra);
  } else {
    *out += std::string(word) + "\t" + std::to_string(number) + "\t" + name + "\t" + std::to_string(id);
    // For a menu item `extra` is the id of its menu, which the column form leaves out.
    if (extra != 0 && kind != refitem) *out += "\t" + std::to_string(extra);
  }
  *out += "\r";
}

void addcarddescription(long number, UInt32 cardid, UInt32 backid, std::string name, std::string* out, SInt16 mode) {
  if (mode == tklist) {
    *out += "Card id " + std::to_string(cardid) + "\r";
  } else if (mode == tkeditor || mode == tkbrowse) {
    if (name.empty()) name = "<Untitled>";
    // A longer name is cut to 23 bytes plus the one byte 0xC9, the ellipsis in Mac Roman, which
    // fills the 24-character column exactly. A name of 30 bytes thus becomes 24.
    if (name.size() > 23) name = name.substr(0, 23) + "\xC9";
    // With the name held to 24 bytes, three numbers and the spacing stay well under 400
    // characters.
    char line[400];
    std::snprintf(line, sizeof line, "%-5ld %5lu %5lu  %-24s\r", number, static_cast<unsigned long>(cardid), static_cast<unsigned long>(backid), name.c_str());
    *out += line;
  } else {
    *out += "Card\t" + std::to_string(number) + "\t" + name + "\t" + std::to_string(cardid);
    if (backid != 0) *out += "\t" + std::to_string(backid);
    *out += "\r";
  }
}

void addspots(Handle spots, bool buttons, bool fields, bool graphics, std::string* out, SInt16 mode, bool cardlist) {
  long counts[3] = {0, 0, 0};
  for (long i = 0; i < countof<spot>(spots); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    // The class is the index into `counts`, so a value outside 0 to 2 must be passed over first.
    if (s.spotclass < 0 || s.spotclass > 2) continue;
    // Counted before the filter and by class: button, field, button are numbered 1, 1 and 2.
    const long number = ++counts[s.spotclass];
    const bool wanted = s.spotclass == classbutton ? buttons : s.spotclass == classfield ? fields : graphics;
    if (!wanted) continue;
    std::string word = s.spotclass == classbutton ? "Button" : s.spotclass == classfield ? "Field" : "Graphic";
    if (mode == tklist) {
      // The prefix marks only the less usual owner: a plain "Button" or "Graphic" is on the card
      // and a plain "Field" on the background, so background buttons get "bg " and card fields "cd
      // ".
      if (!cardlist && s.spotclass != classfield) word = "bg " + word;
      if (cardlist && s.spotclass == classfield) word = "cd " + word;
      *out += word + " id " + std::to_string(s.id) + "\r";
    } else {
      *out += word + "\t" + std::to_string(number) + "\t" + handletext(s.name) + "\t" + std::to_string(s.id) + "\r";
    }
  }
}

// The cards of the window's index; with `onlyback` nonzero only those on that background.
short addcards(const wind& w, UInt32 onlyback, std::string* out, SInt16 mode) {
  // A window without a record counts as having no cards and gives an empty listing.
  const UInt32 count = w.windowrecord ? recordsof<windowobject>(w.windowrecord)->cards : 0;
  for (UInt32 n = 1; n <= count; ++n) {
    cardentry e{};
    if (getword(w.project, w.windowrecord, SInt32(n), &e) != 0) return kErrBadValue;
    // The number stays the card's place in the whole window: if only cards 2 and 5 share the
    // background, they are listed as 2 and 5.
    if (onlyback != 0 && e.backid != onlyback) continue;
    const std::string name = storename(w.project, SInt32(e.cardstoreid));
    if (onlyback != 0) adddescription(refcard, long(n), e.cardid, 0, name, out, mode);
    else addcarddescription(long(n), e.cardid, e.backid, name, out, mode);
  }
  return 0;
}

// Finds the backgrounds by walking the cards, so they are numbered in the order of first use.
// Cards on backgrounds 7, 7, 9, 7 give background 7 as number 1 and 9 as number 2.
short addbgs(const wind& w, std::string* out, SInt16 mode) {
  const UInt32 count = w.windowrecord ? recordsof<windowobject>(w.windowrecord)->cards : 0;
  std::vector<UInt32> seen;
  UInt32 previous = 0;
  for (UInt32 n = 1; n <= count; ++n) {
    cardentry e{};
    if (getword(w.project, w.windowrecord, SInt32(n), &e) != 0) return kErrBadValue;
    // A run of cards on the same background is passed over here without searching `seen`.
    if (e.backid == previous) continue;
    previous = e.backid;
    if (std::find(seen.begin(), seen.end(), e.backid) != seen.end()) continue;
    seen.push_back(e.backid);
    adddescription(refbackground, long(seen.size()), e.backid, 0, storename(w.project, SInt32(e.backstoreid)), out, mode);
  }
  return 0;
}

short addbook(file* f, Handle book, SInt16 kind, std::string* out, SInt16 mode) {
  // Entries are numbered from 1, and a null book is an empty listing, not an error.
  for (UInt32 n = 1; book != nullptr && n <= bookcount(book); ++n) {
    bookentry e{};
    if (getbook(f, book, SInt32(n), &e) != 0) return kErrBadValue;
    adddescription(kind, long(n), e.id, 0, storename(f, SInt32(e.storeid)), out, mode);
  }
  return 0;
}

// A project book (menus, resources) fetched from the object cache for the listing and put back.
template <class Lines>
short withbook(file* f, SInt32 storeid, Lines lines) {
  Handle book = nullptr;
  if (const OSErr err = getvir(f, storeid, &book)) return short(err);
  // The result is kept until the book is put back, so a listing that fails still pairs getvir with
  // putvir. The book handle is for use inside `lines` only.
  const short result = lines(book);
  putvir(f, storeid);
  return result;
}

// One line a resource: its number, name and id, and its type.
short addresources(file* f, std::string* out) {
  return withbook(f, storeresources, [&](Handle book) -> short {
    for (UInt32 n = 1; n <= bookcount(book); ++n) {
      bookentry e{};
      if (getbook(f, book, SInt32(n), &e) != 0) return kErrBadValue;
      // The four bytes of the type become characters, highest first, with a zero at the end:
      // 0x54455854 prints as TEXT.
      const char type[5] = {char(e.type >> 24), char(e.type >> 16), char(e.type >> 8), char(e.type), 0};
      *out += "Res\t" + std::to_string(n) + "\t" + storename(f, SInt32(e.storeid)) + "\t" + std::to_string(e.id) + "\t" + type + "\r";
    }
    return 0;
  });
}

short describeproject(const objread& d, SInt16 what, std::string* out, SInt16 mode) {
  file* f = d.location.project;
  const bool all = what == tkall;
  if (!all && what != tkwindows && what != tkmenus && what != tkresources) return kErrBadValue;
  // `all` lists windows, then menus, then resources, and stops at the first error. The window book
  // comes with the descriptor, while the other two books have to be fetched.
  if (all || what == tkwindows)
    if (const short err = addbook(f, d.location.windowbook, refwindow, out, mode)) return err;
  if (all || what == tkmenus)
    if (const short err = withbook(f, storemenus, [&](Handle book) { return addbook(f, book, refmenu, out, mode); })) return err;
  if (all || what == tkresources) return addresources(f, out);
  return 0;
}

short describe(const objread& d, SInt16 what, std::string* out, SInt16 mode) {
  switch (d.kind) {
    case refproject: return describeproject(d, what, out, mode);
    case refwindow:
      if (what != tkcards && what != tkbackgrounds && what != tkall) return kErrBadValue;
      if (what != tkbackgrounds)
        if (const short err = addcards(d.location, 0, out, mode)) return err;
      return what != tkcards ? addbgs(d.location, out, mode) : 0;
    case refbackground:
      // Cards of a background are those in its window with the same background id. Other words
      // fall through to the spots, which cards and backgrounds share.
      if (what == tkcards) return addcards(d.location, d.location.backid, out, mode);
      [[fallthrough]];
    case refcard: {
      const bool all = what == tkall;
      if (!all && what != tkbuttons && what != tkfields && what != tkgraphics) return kErrBadValue;
      const bool card = d.kind == refcard;
      addspots(card ? d.location.cardspots : d.location.backspots, all || what == tkbuttons, all || what == tkfields,
               all || what == tkgraphics, out, mode, card);
      return 0;
    }
    // The word for what to list is not looked at, so a menu can be described without one.
    case refmenu: {
      const Handle items = d.menu.items;
      for (long i = 0; i < countof<menuitem>(items); ++i) {
        const menuitem& item = recordsof<menuitem>(items)[i];
        adddescription(refitem, i + 1, item.word2, UInt32(d.menu.menuid), handletext(item.text), out, mode);
      }
      return 0;
    }
    case refspot: {
      const SInt16 style = recordsof<spot>(d.spotlist)[d.spotindex].type;
      // Other spots, buttons and list fields among them, give an empty text whatever word was
      // asked for.
      if (style != kPlainField && style != kScrollingField) return 0;
      if (what != tkobjects && what != tkall) return kErrBadValue;
      return addiotas(d, out, mode, what);
    }
    default: return kErrBadValue;
  }
}

// The index of the `)` that closes the `(` at t[open]; -1 when the line ends first.
long matchingparen(const atom* t, long open, bool* comma) {
  // The depth starts at 0 and t[open] itself raises it to 1, so `open` must index a left
  // parenthesis. A comma counts only at depth 1: in `(a(b,c))` it lies at depth 2 and is ignored.
  // *comma is only ever set to true, so the caller must start it as false.
  long depth = 0;
  for (long i = open;; ++i) {
    const SInt16 token = t[i].token;
    if (token == tkendofline || token == tkendoftext) return -1;
    if (token == tkleftparen) ++depth;
    if (token == tkrightparen && --depth == 0) return i;
    if (token == tkcomma && depth == 1 && comma != nullptr) *comma = true;
  }
}

// The argument is evaluated first and its text is then tokenized, so the word may come from a
// variable or a quoted string. Only the first token counts, and it is copied out before the token
// handle is disposed.
short firsttoken(hier* h, atom* t, const char* text, Handle vars, long* at, SInt16* token) {
  fred what{};
  long n = 0;
  if (const short err = expression(h, t + *at, text, vars, &n, &what)) return err;
  *at += n;
  Handle tokens = nullptr;
  const short err = tokenizefred(&what, &tokens);
  disposfred(&what);
  if (err != 0) return err;
  *token = atoms(tokens)[0].token;
  DisposeHandle(tokens);
  return 0;
}

bool islistfield(const objread& d) {
  // The spot list and index are read only after the kind is known to be a spot.
  if (d.kind != refspot) return false;
  const SInt16 style = recordsof<spot>(d.spotlist)[d.spotindex].type;
  return style == kListField || style == kScrollingList;
}

}  // namespace

short fundescribe(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2, count = 0;
  objread d{};
  if (const short err = scanobj(h, t + at, text, vars, &count, &d)) {
    // An object that is not there is described by an empty text rather than an error. Its
    // remaining arguments are skipped unevaluated by finding the closing parenthesis.
    if (err != kErrNoSuchItem) return err;
    const long close = matchingparen(t, 1, nullptr);
    if (close < 0) return kErrUnclosed;
    *used = close + 1;
    return charstonewfred(nullptr, 0, value);
  }
  // Set up only once the descriptor is resolved; from here on all the returns below release it.
  struct release {
    objread* d;
    ~release() { writeobj(d); }
  } guard{&d};
  at += count;
  // Zero stands for an argument left out. Most kinds refuse a missing word with 2 in describe, and
  // a zero mode gives the tabbed form.
  SInt16 what = 0, mode = 0;
  if (t[at].token == tkcomma) {
    ++at;
    if (const short err = firsttoken(h, t, text, vars, &at, &what)) return err;
    if (what == tkget) {
      if (!islistfield(d)) return kErrNotAList;
      if (t[at].token != tkrightparen) return kFunErrCloseExpected;
      *used = at + 1;
      // The list record keeps no text for describe: the empty text.
      return charstonewfred(nullptr, 0, value);
    }
    if (t[at].token == tkcomma) {
      // Unlike the word before it, the mode is taken straight from the source atom and is not
      // evaluated.
      mode = t[at + 1].token;
      at += 2;
      // The browse mode works for cards only and requires a list field as a fourth argument. The
      // field is checked and released; the listing does not depend on it.
      if (mode == tkbrowse) {
        if (t[at].token != tkcomma) return kFunErrCommaExpected;
        if (what != tkcards) return kErrBadValue;
        objread field{};
        long n = 0;
        if (const short err = scanobj(h, t + at + 1, text, vars, &n, &field)) return err;
        const bool list = islistfield(field);
        writeobj(&field);
        if (!list) return kErrNotAList;
        at += 1 + n;
      }
    }
  }
  if (t[at].token != tkrightparen) return kFunErrCloseExpected;
  *used = at + 1;
  std::string lines;
  if (const short err = describe(d, what, &lines, mode)) return err;
  return adopttexthand(guardedptrtohand(lines.data(), Size(lines.size())), value);
}

short funexists(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  const SInt16 word = t[2].token;
  if (word == tkfile || word == tkfolder) {
    if (windowrestricted()) return kErrRestricted;
    // In `exists(file x)` the word is t[2]. The path expression starts at t[4], so whatever stands
    // in t[3] is passed over.
    long at = 4, n = 0;  // the atom after file or folder is not examined
    fred path{};
    if (const short err = expression(h, t + at, text, vars, &n, &path)) return err;
    at += n;
    Handle bytes = nullptr;
    short err = fredtonewh(&path, &bytes);
    disposfred(&path);
    if (err != 0) return err;
    if (t[at].token != tkrightparen) {
      DisposeHandle(bytes);
      return kFunErrCloseExpected;
    }
    *used = at + 1;
    bool found = false;
    // An empty path, or one that cannot be taken apart, answers false instead of an error.
    if (GetHandleSize(bytes) > 0) {
      Str255 name{};
      SInt16 volume = 0;
      SInt32 folder = 0;
      if (decomposepath(bytes, name, &volume, &folder, nullptr) == 0)
        found = (word == tkfile ? isfile(name, volume, folder) : isfolder(name, volume, folder)) != 0;
    }
    DisposeHandle(bytes);
    return booltonewfred(found, value);
  }
  objread d{};
  long count = 0;
  // A failed scan is not reported; it only means that the text names no object that can be had.
  // For `exists(card 1)` count is 2, the closing parenthesis is t[4] and five atoms are used.
  if (scanobj(h, t + 2, text, vars, &count, &d) == 0) {
    writeobj(&d);
    if (t[2 + count].token != tkrightparen) return kFunErrCloseExpected;
    *used = 3 + count;
    return booltonewfred(true, value);
  }
  bool comma = false;
  const long close = matchingparen(t, 1, &comma);
  if (close < 0) return kErrUnclosed;
  *used = close + 1;
  // A comma at the outer level means more than one argument, which is an error, not a false.
  if (comma) return kErrBadValue;
  // Index 3 for the closing parenthesis means exactly one atom inside, the only case that can be a
  // variable name. `exists()` closes at 2 and answers false.
  if (close != 3) return booltonewfred(false, value);
  varentry entry{};
  return booltonewfred(findvars(t + 2, text, vars, &entry) == 0, value);
}
