// Deleting a menu.
#include "exchange/clipboard/menudeletion.h"

#include "shell/globals.h"
#include "shell/menubuild.h"
#include "shell/menusets.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/storefile.h"

namespace {

// Each set loses the menu's line; the project's lines listed after it move up a place.
void removefromsets(file* f, SInt32 menunumber, SInt32 position) {
  const SInt16 current = mainglobals.menuset;
  for (SInt16 s = 0; s < kMenuSetCount; ++s) {
    mainglobals.menuset = s;
    menuline line{};
    SInt32 index = 0;
    if (hasmenu(f, menunumber, &line, &index)) deleteline(index);
    if (position == 0) continue;
    for (menuline& l : currentline())
      if (l.file == f && l.menunumber > position) --l.menunumber;
  }
  mainglobals.menuset = current;
}

}  // namespace

void deletemenu(file* f, SInt32 menunumber, SInt32 menustoreid) {
  // The windows' book is held so that the project stays open while its menus change.
  Handle windows = nullptr;
  checkerr(getvir(f, storewindows, &windows));
  Handle book = nullptr;
  checkerr(getvir(f, storemenus, &book));
  const SInt32 position = bookposition(f, book, menustoreid);
  removefromsets(f, menunumber, position);
  buildmenubar();
  drawmenubar();
  checkerr(deletevir(f, menustoreid));
  if (position > 0) deleteobj(f, book, position - 1);
  checkerr(changevir(f, storemenus));
  checkerr(savevir(f, storemenus));
  checkerr(putvir(f, storemenus));
  checkerr(flushstar(f));
  checkerr(putvir(f, storewindows));
}
