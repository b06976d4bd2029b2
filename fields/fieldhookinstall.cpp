// The field module's entries of the store's and the renderers' route table.
#include "fields/fieldhookinstall.h"

#include "fields/fieldgeometry.h"
#include "fields/fielddestination.h"
#include "fields/fielddrawing.h"
#include "fields/fieldobjects.h"
#include "fields/tabhooks.h"
#include "fields/fieldediting.h"
#include "fields/fieldput.h"
#include "fields/fieldscroll.h"
#include "fields/fieldroutes.h"
#include "fields/listfields.h"
#include "script/evalroutes.h"
#include "shell/shellroutes.h"
#include "shell/textkeys.h"
#include "store/objref.h"
#include "textengine/txrecord.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"

namespace {

// The field being edited as the selection's container: its record's text and selection.
short editedfield(Handle* text, long* selstart, long* selend) {
  // loadfield sets the record before the slot's index is set, so a record alone does not prove
  // that a field is open; both are tested. On 0 the out-parameters are left untouched.
  const TXHandle rec = mainglobals.openfieldrec;
  if (mainglobals.openfield < 0 || rec == nullptr) return 0;
  // The engine fills SInt32 values, and long may be wider, so the selection passes through locals.
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  *text = TXGetText(rec);
  *selstart = start;
  *selend = end;
  return 1;
}

}  // namespace

// Assigns this module's routines to three route tables, for the field, evaluation and card-change
// callers. It has to run before a caller depends on one of these routes; running it again just
// stores the same entries.
void installfieldhooks() {
  fieldhooks.ldestview = ldestview;
  // The route returns nothing, so the lambda drops the can-scroll result of fldmargins.
  fieldhooks.fldmargins = [](const spot* s, SInt16 margins[4]) { fldmargins(s, margins); };
  // This route has no room for the scroll value and range, so it passes nulls, which
  // recalcfldscroll accepts, and returns only whether the stored scroll changed.
  fieldhooks.recalcfldscroll = [](Handle spots, SInt16 index, TXHandle rec, short redraw, short pin) -> short {
    return short(recalcfldscroll(spots, index, rec, redraw, pin, nullptr, nullptr, nullptr, nullptr));
  };
  fieldhooks.TXInstallScrollCallbackHook = TXInstallScrollCallbackHook;
  fieldhooks.TXInstallTabHooks = [](TXHandle rec, SInt16 width) { TXInstallTabHooks(rec, width); };
  fieldhooks.TXRemoveTabHooks = [](TXHandle rec) { TXRemoveTabHooks(rec); };
  fieldhooks.resetglobaltabs = resetglobaltabs;
  fieldhooks.InstallPictureObject = InstallPictureObject;
  fieldhooks.InstallTIFFObject = InstallTIFFObject;
  fieldhooks.InstallHyperlinkObjects = InstallHyperlinkObjects;
  fieldhooks.InstallIotaObject = InstallIotaObject;
  fieldhooks.westupidtext = westupidtext;
  fieldhooks.weopentextcom = weopentextcom;
  fieldhooks.wefakecontrol = wefakecontrol;
  fieldhooks.wefakerulercontrol = wefakerulercontrol;
  fieldhooks.forcelistload = forcelistload;
  fieldhooks.drawthelist = drawthelist;
  // The route carries the list as an untyped pointer; the cast holds only for a List Manager
  // handle.
  fieldhooks.disposelist = [](void* list) { LDispose(static_cast<ListHandle>(list)); };
  evalhooks.editedfield = editedfield;
  evalhooks.fielddestination = fielddestination;
  evalhooks.releaseobject = writeobj;
  fieldhooks.putfieldtext = putfieldtext;
  fieldhooks.putselection = putselection;
  fieldhooks.setfieldel = setfieldel;
  cardchangehooks.cleanlist = cleanlist;
  cardchangehooks.putdownfield = putdownfield;
  cardchangehooks.putdownfieldutil = putdownfieldutil;
  cardchangehooks.putdownwerecs = [](Handle spots, Boolean dispose) { putdownwerecs(spots, dispose); };
  // The selected graphic is looked at before putdowngraph ends the editing, so the caller learns
  // the state from before the call. wasopen is written without a test and must not be null.
  cardchangehooks.putdowngraph = [](Boolean* wasopen) {
    *wasopen = mainglobals.selectedgraphic >= 0;
    putdowngraph();
  };
}
