// The edited layer of the current window and its record's change flag.
#include "commands/editedlayer.h"

#include "shell/globals.h"
#include "store/fatal.h"
#include "store/objectcache.h"

Handle editedlayer() {
  const wind& w = mainglobals.current;
  return w.editingbackground ? w.backspots : w.cardspots;
}

void editedlayerchanged() {
  const wind& w = mainglobals.current;
  if (w.project != nullptr) checkerr(changevir(w.project, w.editingbackground ? w.backstoreid : w.cardstoreid));
}
