// Object levels: which reference text and script each kind of object brings to a message path.
#include "script/objectlevel.h"

#include "platform/core/memory.h"
#include "script/hiercache.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/projectrecord.h"
#include "store/reftexts.h"

namespace {

// The empty script handed back is the one shared global handle, not a copy.
Handle orempty(Handle script) { return script != nullptr ? script : mainglobals.emptyscript; }

// T must be a record type with a script field. A null record is tested before it is read and ends
// the same way as a record whose script is null.
template <class T>
Handle scriptof(Handle record) {
  return record != nullptr ? orempty(recordsof<T>(record)->script) : mainglobals.emptyscript;
}

}  // namespace

bool levelsource(const objread* d, Handle reftext, Handle* script, SInt32* kind) {
  // Emptied before any test, so a false return still loses the text that the handle held.
  SetHandleSize(reftext, 0);
  const wind& w = d->location;
  switch (d->kind) {
    case refitem:
      // The index counts from 0: with three items, 2 passes and 3 returns false before script or
      // kind is written.
      if (d->menu.items == nullptr || d->index < 0 || d->index >= countof<menuitem>(d->menu.items)) return false;
      builditemid(d, stylelong, reftext);
      *script = recordsof<menuitem>(d->menu.items)[d->index].script;
      *kind = 1;
      return true;
    case refmenu:
      // Unlike an item without its list, a null menu handle still makes a level, with a null
      // script.
      buildmenuid(d, stylelong, reftext);
      *script = d->menu.menu != nullptr ? recordsof<menu>(d->menu.menu)->script : nullptr;
      *kind = 2;
      return true;
    case refspot:
      if (d->spotlist == nullptr || d->spotindex < 0 || d->spotindex >= countof<spot>(d->spotlist)) return false;
      buildspotid(d, stylelong, reftext);
      *script = orempty(recordsof<spot>(d->spotlist)[d->spotindex].script);
      *kind = 2;
      return true;
    case refcard:
      buildcardid(d, stylelong, reftext);
      *script = scriptof<card>(w.cardrecord);
      *kind = 3;
      return true;
    case refbackground:
      buildbackid(d, stylelong, reftext);
      *script = scriptof<back>(w.backrecord);
      *kind = 4;
      return true;
    case refwindow:
      buildwindid(d, stylelong, reftext);
      *script = scriptof<windowobject>(w.windowrecord);
      *kind = 5;
      return true;
    case refproject:
      buildfilename(w.project, stylelong, reftext);
      *script = scriptof<project>(w.projectrecord);
      *kind = 6;
      return true;
    default: return false;
  }
}

// Overwrites targhand even when no level results. Since 0 also covers that case, a caller must
// initialize *out to tell the two apart.
short makelevel(const objread* d, hier* out) {
  Handle script = nullptr;
  SInt32 kind = 0;
  if (!levelsource(d, mainglobals.targhand, &script, &kind)) return 0;
  return makehier(script, kind, mainglobals.targhand, out);
}
