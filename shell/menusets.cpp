// Menu sets and menu lines: adding, moving and deleting lines, submenu order, protection.
#include "shell/menusets.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/globalrows.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/storefile.h"
#include "values/diagnostics.h"
#include "values/stringlists.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Keeps the menu lines of each set and the cache holds that go with them. insertline moves an
// existing line or has completeline fetch the book and menu; deleteline gives both back through
// releaseline before the line goes. Both work on the set that mainglobals.menuset selects, so
// killprojmenus switches that value to reach the others. Indexes shift as lines come and go, and
// reorderlines drops submenus without a parent and puts the rest behind the other lines.
constexpr UInt32 kMenuCantRemove = 2;

std::array<std::vector<menuline>, kMenuSetCount>& sets() {
  static std::array<std::vector<menuline>, kMenuSetCount> all;
  return all;
}

bool issubmenu(const menuline& l) { return l.kind >= kSubmenuLine && l.kind <= kPopUpLine; }
menu& menuof(const menuline& l) { return *reinterpret_cast<menu*>(*l.menu); }
bool protectedline(const menuline& l) { return l.menu != nullptr && (menuof(l).flags & kMenuCantRemove) != 0; }

// A store error here leaves the line as it is: said on standard error, the engine goes on.
OSErr reported(OSErr code, const char* what) {
  if (code != noErr) WriteToConsole(("menu line: " + std::string(what) + " failed, error " + std::to_string(code)).c_str());
  return code;
}

void deletefirst(auto matches) {
  std::vector<menuline>& lines = currentline();
  auto found = std::find_if(lines.begin(), lines.end(), matches);
  if (found != lines.end()) deleteline(SInt32(found - lines.begin()));
}

bool hasparent(const menuline& l) { return hasmenu(l.parentfile, l.parentnumber, nullptr, nullptr) != 0; }

// Walks the lines of the current set, last first, deleting those picked unless protected.
void closelines(bool force, auto picked) {
  std::vector<menuline>& lines = currentline();
  // Counting down keeps the indexes still to visit valid when line i is removed.
  for (SInt32 i = SInt32(lines.size()) - 1; i >= 0; --i) {
    if (!picked(lines[size_t(i)])) continue;
    if (!force && protectedline(lines[size_t(i)])) putresulttext(kMenuCannotBeRemoved);
    else deleteline(i);
  }
}

}  // namespace

OSErr completeline(file* f, SInt32 menunumber, menuline* l) {
  *l = menuline{};
  l->file = f;
  l->menunumber = menunumber;
  if (OSErr err = reported(getvir(f, storemenus, &l->book), "fetching the book of menus")) return err;
  bookentry entry{};
  if (OSErr err = reported(getbook(f, l->book, menunumber, &entry), "reading the book of menus")) {
    // The book fetched above is held already and must go back, since a failed call leaves the
    // caller nothing to release.
    putvir(f, storemenus);
    return err;
  }
  l->menustoreid = SInt32(entry.storeid);
  l->menuid = SInt32(entry.id);
  if (OSErr err = reported(getvir(f, l->menustoreid, &l->menu), "fetching the menu")) {
    putvir(f, storemenus);
    return err;
  }
  l->items = menuof(*l).items;
  return noErr;
}

void releaseline(const menuline& line) {
  // A file that cannot be written drops what it could not keep anyway; a full volume keeps its
  // changes cached (nodiskspace has warned) until there is room.
  if (islocked(line.file)) clearvir(line.file);
  else nodiskspace(line.file, kMenuDiskReserve);
  reported(putvir(line.file, line.menustoreid), "releasing the menu");
  reported(putvir(line.file, storemenus), "releasing the book of menus");
  reported(flushstar(line.file), "flushing the project");
}

// An index out of range picks the nearest set: -1 gives 0, 20 gives 16.
std::vector<menuline>& menuset(int index) { return sets()[size_t(std::clamp(index, 0, kMenuSetCount - 1))]; }

void initmenusets() {
  // Clearing gives back no cache holds, so this belongs before lines are inserted.
  for (auto& set : sets()) set.clear();
}

std::vector<menuline>& currentline() { return menuset(mainglobals.menuset); }
SInt32 currentnumlines() { return SInt32(currentline().size()); }

short hasmenu(file* f, SInt32 menunumber, menuline* line, SInt32* index) {
  const std::vector<menuline>& lines = currentline();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].file != f || lines[i].menunumber != menunumber) continue;
    if (line) *line = lines[i];
    if (index) *index = SInt32(i);
    return 1;
  }
  return 0;
}

// A line that would hold the same place, the old Help line or the submenu of the same parent item,
// is deleted first, because its removal shifts the indexes worked out afterwards. A menu still in
// the set then keeps its cache holds and only changes place; any other is fetched.
OSErr insertline(file* f, SInt32 menunumber, file* parentfile, SInt32 parentnumber, SInt16 position, SInt16 kind) {
  if (kind == kHelpLine) {
    mainglobals.helpmenuinserted = 1;
    deletefirst([](const menuline& l) { return l.kind == kHelpLine; });
  } else if (kind >= kSubmenuLine && kind <= kPopUpLine) {
    deletefirst([&](const menuline& l) {
      return issubmenu(l) && l.parentfile == parentfile && l.parentnumber == parentnumber && l.parentitem == position;
    });
  }
  std::vector<menuline>& lines = currentline();
  SInt32 at = kind >= kBarLine ? position : SInt32(lines.size());
  menuline line{};
  SInt32 old = 0;
  if (hasmenu(f, menunumber, &line, &old)) {
    if (kind <= kPopUpLine && parentfile == f && parentnumber == menunumber) return kMenuCyclic;
    lines.erase(lines.begin() + old);
    // Removing an earlier line moves the target down one: in A B C D, B moved to position 3 goes
    // in at 2, giving A C B D.
    if (old < at) --at;
  } else if (OSErr err = completeline(f, menunumber, &line)) {
    return err;
  }
  line.parentfile = parentfile;
  line.parentnumber = parentnumber;
  line.kind = kind;
  line.parentitem = position;
  lines.insert(lines.begin() + std::clamp<SInt32>(at, 0, SInt32(lines.size())), line);
  return noErr;
}

void deleteline(SInt32 index) {
  std::vector<menuline>& lines = currentline();
  if (index < 0 || size_t(index) >= lines.size()) return;
  // A copy, because the erase destroys the element and dumpfile still needs its file.
  const menuline line = lines[size_t(index)];
  releaseline(line);
  lines.erase(lines.begin() + index);
  dumpfile(line.file);
}

void reorderlines() {
  // The search starts over after each deletion, since the removed submenu may have been the parent
  // of one already passed.
  for (;;) {
    const std::vector<menuline>& lines = currentline();
    auto orphan = std::find_if(lines.begin(), lines.end(), [](const menuline& l) { return issubmenu(l) && !hasparent(l); });
    if (orphan == lines.end()) break;
    deleteline(SInt32(orphan - lines.begin()));
  }
  std::stable_partition(currentline().begin(), currentline().end(), [](const menuline& l) { return !issubmenu(l); });
}

// When item 3 is deleted, its submenu goes and one on item 5 moves to 4. When `inserted` is set
// with item 3, a submenu on 3 stays and one on 4 moves to 5, so `item` is then the one before the
// new item.
void adjusthiers(file* f, SInt32 menunumber, SInt16 item, bool inserted) {
  std::vector<menuline>& lines = currentline();
  for (size_t i = 0; i < lines.size();) {
    menuline& l = lines[i];
    if (!issubmenu(l) || l.parentfile != f || l.parentnumber != menunumber) {
      ++i;
      continue;
    }
    if (!inserted && l.parentitem == item) {
      deleteline(SInt32(i));  // the line that takes its place is looked at next
      continue;
    }
    if (l.parentitem > item) l.parentitem = SInt16(l.parentitem + (inserted ? 1 : -1));
    ++i;
  }
}

void closemenus(bool force) {
  closelines(force, [](const menuline&) { return true; });
}

void killprojmenus(file* f, bool force) {
  const SInt16 current = mainglobals.menuset;
  for (SInt16 s = 0; s < kMenuSetCount; ++s) {
    // closelines and deleteline act on the current set, so each set is made current in turn.
    mainglobals.menuset = s;
    closelines(force, [f](const menuline& l) { return l.file == f; });
  }
  mainglobals.menuset = current;
}

void protectprojmenus(file* f, bool protect) {
  for (auto& set : sets())
    for (menuline& l : set) {
      if ((f != nullptr && l.file != f) || l.menu == nullptr) continue;
      // The flag sits in the cached menu object, not in the line; protectedline reads it there.
      if (protect) menuof(l).flags |= kMenuCantRemove;
      else menuof(l).flags &= ~kMenuCantRemove;
    }
}

menuline& dockline() {
  static menuline line{};
  return line;
}

// Compares file and number, so a copy of the line matches too; an empty dock line matches nothing,
// not even another empty line.
short isdockmenuline(const menuline* line) {
  const menuline& dock = dockline();
  return line != nullptr && dock.file != nullptr && dock.file == line->file && dock.menunumber == line->menunumber;
}
