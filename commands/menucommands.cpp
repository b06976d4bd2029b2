// The menu commands: each reads its statement, changes menu lines, menu objects or their items,
// and rebuilds the bar.
#include "commands/menucommands.h"

#include "commands/filtercommands.h"
#include "commands/removemovies.h"
#include "commands/scriptslotcommands.h"
#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/menus.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "properties/windowrestriction.h"
#include "render/effectroutes.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/hiercache.h"
#include "shell/globals.h"
#include "shell/menubarroutes.h"
#include "shell/menuchoice.h"
#include "shell/menusets.h"
#include "shell/shellutils.h"
#include "store/cardrefs.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedlists.h"
#include "store/reftexts.h"
#include "store/refwords.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stringlists.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr short kErrAtExpected = 76;
constexpr short kErrNotInBar = kNoSuchMenuItem;  // 63
constexpr short kErrIntoItemOnly = 114;
constexpr short kErrObjectWordsLeft = 59;
constexpr short kLockedProject = 118;  // result text
constexpr UInt32 kMenuDisabled = 1, kMenuCantRemove = 2;
constexpr UInt32 kItemDisabled = 1;
constexpr UInt32 kSpotDisabled = 0x80;
constexpr SInt16 tkinserted = 11151, tkas = 11006, tknone = 11212;
constexpr SInt32 kFirstItemID = 100;

void redrawbar() {
  if (menubarhooks.rebuild) menubarhooks.rebuild();
}

void builddock(menuline* line) {
  if (menubarhooks.setdockmenuline) menubarhooks.setdockmenuline(line);
}

menu& menuof(const objread& d) { return *recordsof<menu>(d.menu.menu); }

// The lines of every set showing the menu take its item array again after it was re-made.
void shareitems(const objread& d) {
  for (int s = 0; s < kMenuSetCount; ++s)
    for (menuline& l : menuset(s))
      if (l.file == d.menu.file && l.menunumber == d.menu.menunumber) l.items = menuof(d).items;
}

// Changes to the menus of a project that cannot be written are not made: the result says why.
bool writable(const objread& d) {
  if (!islocked(d.menu.file)) return true;
  putresulttext(kLockedProject);
  return false;
}

void rebuilddock(const objread& d) {
  if (!isdockmenuline(&d.menu)) return;
  menuline again{};
  again.file = d.menu.file;
  again.menunumber = d.menu.menunumber;
  builddock(&again);
}

short insertitem(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 mode = atoms[1].token;
  if (mode != tkbefore && mode != tkafter && mode != tkinto) return kErrBadWord;
  objread d{};
  SInt16 item = 0;
  long used = 0;
  if (const short err = scanmenu(context, atoms + 2, source, variables, &used, &d, &item)) return err;
  short err = 0;
  if (mode == tkinto && item != 0) err = kErrBadWord;
  else if (!statementends(atoms[2 + used].token)) err = kErrWordsLeft;
  if (err != 0 || !writable(d)) {
    writeobj(&d);
    return err;
  }
  menu& m = menuof(d);
  if (m.items == nullptr) {
    m.items = NewHandle(0);
    shareitems(d);
  }
  const long count = countof<menuitem>(m.items);
  SInt32 id = kFirstItemID - 1;
  for (long k = 0; k < count; ++k) id = std::max(id, SInt32(recordsof<menuitem>(m.items)[k].word2));
  long at = mode == tkinto ? 0 : mode == tkbefore ? std::max(item - 1, 0) : item != 0 ? item : count;
  at = std::min(at, count);
  menuitem added{};
  added.word2 = UInt32(id + 1);
  added.text = NewHandle(0);
  added.script = newscript(2);
  SetHandleSize(m.items, Size((count + 1) * long(sizeof(menuitem))));
  menuitem* items = recordsof<menuitem>(m.items);
  std::memmove(items + at + 1, items + at, size_t(count - at) * sizeof(menuitem));
  items[at] = added;
  changevir(d.menu.file, d.menu.menustoreid);
  d.menu.items = m.items;
  adjusthiers(d.menu.file, d.menu.menunumber, SInt16(at), true);
  rebuilddock(d);
  writeobj(&d);
  reorderlines();
  redrawbar();
  return 0;
}

// Deletes the line of the menu unless protected (result 107); false when it stayed.
bool takeout(const objread& d) {
  SInt32 index = 0;
  if (!hasmenu(d.menu.file, d.menu.menunumber, nullptr, &index)) return true;
  if (menuof(d).flags & kMenuCantRemove) {
    putresulttext(kMenuCannotBeRemoved);
    return false;
  }
  deleteline(index);
  return true;
}

short insertmenuline(hier* context, atom* atoms, const char* source, Handle variables) {
  if (windowrestricted()) return kErrRestrictedCommand;
  objread a{};
  SInt16 ignored = 0;
  long used = 0;
  if (const short err = scanmenu(context, atoms, source, variables, &used, &a, &ignored)) return err;
  atom* next = atoms + used;
  file* fa = a.menu.file;
  const SInt32 na = a.menu.menunumber;
  short err = 0;
  if (statementends(next->token) || (next->token == tkas && next[1].token == tkhelp)) {
    const bool help = !statementends(next->token);
    if (help && !statementends(next[2].token)) err = kErrWordsLeft;
    else err = insertline(fa, na, nullptr, 0, SInt16(currentnumlines()), help ? kHelpLine : kBarLine);
    writeobj(&a);
    if (err == 0) {
      reorderlines();
      redrawbar();
    }
    return err;
  }
  const SInt16 mode = next->token;
  if (mode != tkbefore && mode != tkafter && mode != tkinto) {
    writeobj(&a);
    return kErrBadWord;
  }
  objread b{};
  SInt16 item = 0;
  long targetused = 0;
  err = scanmenu(context, next + 1, source, variables, &targetused, &b, &item);
  if (err == 0 && item != 0 && mode != tkinto) err = kErrIntoItemOnly;
  if (err == 0 && !statementends(next[1 + targetused].token)) err = kErrWordsLeft;
  SInt32 p = 0;
  if (err == 0 && !hasmenu(b.menu.file, b.menu.menunumber, nullptr, &p)) err = kErrNotInBar;
  if (err == 0) {
    file* fb = b.menu.file;
    const SInt32 nb = b.menu.menunumber;
    if (mode == tkbefore) err = insertline(fa, na, fb, nb, SInt16(p), kBarLine);
    else if (mode == tkafter) err = insertline(fa, na, fb, nb, SInt16(p + 1), kBarLine);
    else if (item != 0) err = insertline(fa, na, fb, nb, item, kItemSubmenuLine);
    else if (takeout(a)) err = insertline(fa, na, fb, nb, SInt16(p), kBarLine);
  }
  writeobj(&b);
  writeobj(&a);
  if (err == 0) {
    reorderlines();
    redrawbar();
  }
  return err;
}

short removeall(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[0].token == tkof) {
    objread d{};
    long used = 0;
    if (const short err = scanobj(context, atoms + 1, source, variables, &used, &d)) return err;
    short err = d.kind != refproject ? kErrBadWord : !statementends(atoms[1 + used].token) ? kErrWordsLeft : 0;
    if (err == 0) {
      killprojmenus(d.location.project, false);
      reorderlines();
    }
    writeobj(&d);
    if (err != 0) return err;
  } else {
    if (!statementends(atoms[0].token)) return kErrWordsLeft;
    if (windowrestricted()) return kErrRestrictedCommand;
    closemenus(false);
  }
  redrawbar();
  return 0;
}

void disposeitem(const objread& d, menuitem& item) {
  Handle reftext = NewHandle(0);
  builditemid(&d, stylelong, reftext);
  markhier(1, reftext);
  DisposeHandle(reftext);
  for (Handle h : {item.text, item.script, item.contents, item.further34, item.further38})
    if (h != nullptr) DisposeHandle(h);
  dumprop(item.userprops);
}

short removeitem(objread& d, SInt16 item) {
  if (!writable(d)) return 0;
  menu& m = menuof(d);
  if (m.flags & kMenuCantRemove) {
    putresulttext(kMenuCannotBeRemoved);
    return 0;
  }
  const long count = countof<menuitem>(m.items);
  menuitem* items = recordsof<menuitem>(m.items);
  disposeitem(d, items[item - 1]);
  std::memmove(items + item - 1, items + item, size_t(count - item) * sizeof(menuitem));
  SetHandleSize(m.items, Size((count - 1) * long(sizeof(menuitem))));
  changevir(d.menu.file, d.menu.menustoreid);
  adjusthiers(d.menu.file, d.menu.menunumber, item, false);
  rebuilddock(d);
  reorderlines();
  redrawbar();
  return 0;
}

short removemenuline(objread& d) {
  if (windowrestricted()) return kErrRestrictedCommand;
  takeout(d);
  reorderlines();
  redrawbar();
  return 0;
}

short protection(hier* context, atom* atoms, const char* source, Handle variables, bool protect) {
  if (windowrestricted()) return kErrRestrictedCommand;
  long at = 1;
  if (atoms[at].token == tkthe || atoms[at].token == tkall) ++at;
  if (atoms[at].token != tkinserted || atoms[at + 1].token != tkmenus) return kErrBadWord;
  at += 2;
  if (atoms[at].token == tkof) {
    objread d{};
    long used = 0;
    if (const short err = scanobj(context, atoms + at + 1, source, variables, &used, &d)) return err;
    const short err = !statementends(atoms[at + 1 + used].token) ? kErrWordsLeft : d.kind != refproject ? kErrBadWord : 0;
    if (err == 0) protectprojmenus(d.location.project, protect);
    writeobj(&d);
    return err;
  }
  protectprojmenus(nullptr, protect);
  return statementends(atoms[at].token) ? 0 : kErrWordsLeft;
}

// The menu forms of insert, from the word after the command (and its `the`): item before, after
// or into a menu or item; a menu, optionally before, after or into a menu or item, or as help.
short insertmenu(hier* context, atom* words, const char* source, Handle variables) {
  if (words[0].token == refword::item && !statementends(words[1].token) &&
      (words[1].token == tkbefore || words[1].token == tkafter || words[1].token == tkinto))
    return insertitem(context, words, source, variables);
  return insertmenuline(context, words, source, variables);
}

// The menu forms of remove: all menus [of project]; a menu; an item.
short removemenu(hier* context, atom* words, const char* source, Handle variables) {
  if (words[0].token == tkall && words[1].token == tkmenus) return removeall(context, words + 2, source, variables);
  objread d{};
  SInt16 item = 0;
  long used = 0;
  if (const short err = scanmenu(context, words, source, variables, &used, &d, &item)) return err;
  short err = statementends(words[used].token) ? 0 : kErrWordsLeft;
  if (err == 0) err = item != 0 ? removeitem(d, item) : removemenuline(d);
  writeobj(&d);
  return err;
}

}  // namespace

short scanmenu(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor,
               SInt16* item) {
  *descriptor = objread{};
  if (const short err = scanobj(context, atoms, text, variables, count, descriptor)) return err;
  if (descriptor->kind != refmenu && descriptor->kind != refitem) {
    writeobj(descriptor);
    return kErrBadWord;
  }
  *item = descriptor->kind == refitem ? SInt16(descriptor->index + 1) : 0;
  return 0;
}

short cominsert(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* words = atoms[1].token == tkthe ? atoms + 2 : atoms + 1;
  if (words[0].token == tkscript) return lowusing(context, words, source, variables, kInsertScript);
  return insertmenu(context, words, source, variables);
}

short comremove(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token == tkmovies) return removemovies(context, atoms + 2, source, variables);
  atom* words = atoms[1].token == tkthe ? atoms + 2 : atoms + 1;
  if (words[0].token == tkscript || (words[0].token == tkall && words[1].token == tkscripts))
    return lowusing(context, words, source, variables, kRemoveScript);
  if (words[0].token == tkfilter || words[0].token == tkfilters) return removefilters(context, words, source, variables);
  return removemenu(context, words, source, variables);
}

short comenabdisab(hier* context, atom* atoms, const char* source, Handle variables) {
  const bool enable = atoms[0].token == tkenable;
  long at = 1;
  const bool allitems = atoms[1].token == tkall && atoms[2].token == tkitems && atoms[3].token == tkof;
  if (allitems) at = 4;
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + at, source, variables, &used, &d)) return err;
  if (!statementends(atoms[at + used].token)) {
    writeobj(&d);
    return kErrObjectWordsLeft;
  }
  short err = 0;
  auto flag = [enable](UInt32& flags, UInt32 bit) { flags = enable ? flags & ~bit : flags | bit; };
  if (d.kind == refmenu) {
    if (allitems)
      for (long k = 0; k < countof<menuitem>(d.menu.items); ++k) flag(recordsof<menuitem>(d.menu.items)[k].flags, kItemDisabled);
    else
      flag(menuof(d).flags, kMenuDisabled);
    changevir(d.menu.file, d.menu.menustoreid);
    rebuilddock(d);
    if (d.flag) redrawbar();
  } else if (d.kind == refitem && !allitems) {
    flag(recordsof<menuitem>(d.menu.items)[d.index].flags, kItemDisabled);
    changevir(d.menu.file, d.menu.menustoreid);
    rebuilddock(d);
    if (d.flag) redrawbar();
  } else if (d.kind == refspot && !allitems) {
    spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
    s.flags = enable ? s.flags & ~kSpotDisabled : s.flags | kSpotDisabled;
    changevir(d.location.project, SInt32(d.holderstoreid));
    if (d.location.window != nullptr && effecthooks.drawedit != nullptr) {
      Rect drawn{};
      calcspot(d.spotlist, d.spotindex, &drawn);
      effecthooks.drawedit(&d.location, &drawn);
    }
  } else {
    err = kErrBadWord;
  }
  writeobj(&d);
  return err;
}

short comprotect(hier* context, atom* atoms, const char* source, Handle variables) {
  return protection(context, atoms, source, variables, true);
}

short comunprotect(hier* context, atom* atoms, const char* source, Handle variables) {
  return protection(context, atoms, source, variables, false);
}

short comdomenu(hier* context, atom* atoms, const char* source, Handle variables) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &used, &value)) return err;
  Str255 wanted{};
  const short err = fredtostring(&value, wanted);
  disposfred(&value);
  if (err != 0) return err;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  return menubarhooks.domenu ? menubarhooks.domenu(PascalView(wanted)) : kNoItemWithText;
}

short compopup(hier* context, atom* atoms, const char* source, Handle variables) {
  objread d{};
  SInt16 ignored = 0;
  long used = 0;
  if (const short err = scanmenu(context, atoms + 1, source, variables, &used, &d, &ignored)) return err;
  long at = 1 + used;
  short err = atoms[at].token == tkat ? 0 : kErrAtExpected;
  Point where{};
  if (err == 0) err = getloc(context, atoms + at + 1, source, variables, &used, &where.h, &where.v);
  at += 1 + used;
  SInt32 under = 1;
  if (err == 0 && atoms[at].token == tkwith && atoms[at + 1].token == refword::item) {
    fred value{};
    err = expression(context, atoms + at + 2, source, variables, &used, &value);
    if (err == 0) err = fredtolong(&value, &under);
    disposfred(&value);
    at += 2 + used;
  }
  if (err == 0 && !statementends(atoms[at].token)) err = kErrWordsLeft;
  if (err != 0) {
    writeobj(&d);
    return err;
  }
  if (mainglobals.current.window != nullptr) {
    SetPort(GetWindowPort(mainglobals.current.window));
    LocalToGlobal(&where);
  }
  file* f = d.menu.file;
  const SInt32 number = d.menu.menunumber;
  SInt32 index = 0;
  menuline line{};
  if (!hasmenu(f, number, &line, &index)) {
    err = insertline(f, number, nullptr, 0, SInt16(currentnumlines()), kPopUpLine);
    index = currentnumlines() - 1;
    if (err == 0) line = currentline()[size_t(index)];
  }
  writeobj(&d);
  if (err != 0) {
    redrawbar();
    return 0;
  }
  line.kind = kPopUpLine;
  const MenuID id = MenuID(index + 1);
  if (MenuRef old = GetMenuHandle(id)) DisposeMenu(old);
  MenuRef shown = menubarhooks.loadmenu ? menubarhooks.loadmenu(line, id) : nullptr;
  const SInt32 choice = shown == nullptr ? 0 : PopUpMenuSelect(shown, where.v, where.h, MenuItemIndex(std::clamp<SInt32>(under, 1, 0xFFFF)));
  if (mainglobals.resulttext != nullptr) SetHandleSize(mainglobals.resulttext, 0);
  short result = 0;
  if (choice != 0) {
    Str255 text{};
    GetMenuItemText(shown, MenuItemIndex(choice & 0xFFFF), text);
    result = menubarhooks.docommand ? menubarhooks.docommand(choice) : 0;
    if (mainglobals.resulttext != nullptr)
      PtrToXHand(text + 1, mainglobals.resulttext, Size(text[0]));
  }
  std::vector<menuline>& lines = currentline();
  auto temporary = std::find_if(lines.begin(), lines.end(), [&](const menuline& l) {
    return l.kind == kPopUpLine && l.file == f && l.menunumber == number;
  });
  if (temporary != lines.end()) deleteline(SInt32(temporary - lines.begin()));
  redrawbar();
  return result;
}

short setdockmenu(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[0].token == tknone) {
    if (!statementends(atoms[1].token)) return kErrWordsLeft;
    if (menubarhooks.removedockmenu) menubarhooks.removedockmenu();
    return 0;
  }
  objread d{};
  SInt16 ignored = 0;
  long used = 0;
  if (const short err = scanmenu(context, atoms, source, variables, &used, &d, &ignored)) return err;
  if (!statementends(atoms[used].token)) {
    writeobj(&d);
    return kErrWordsLeft;
  }
  menuline line{};
  line.file = d.menu.file;
  line.menunumber = d.menu.menunumber;
  builddock(&line);
  writeobj(&d);
  return 0;
}
