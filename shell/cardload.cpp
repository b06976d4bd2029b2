// Loading a card into the current entry, and the steps every card change shares.
#include "shell/cardload.h"

#include "commands/cardhistory.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/cardgeometry.h"
#include "render/colourtables.h"
#include "render/pictures/picturecache.h"
#include "render/redrawroutes.h"
#include "render/visualeffects.h"
#include "shell/cardchangeroutes.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/backtexts.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"
#include "values/objectutilities.h"
#include "values/textcompare.h"

#include <string>

namespace {


// Null covers both an entry without a record and a handle whose block is gone, so callers test one
// pointer. The result points into the handle's block and passes no ownership.
windowobject* currentwindowobject() {
  Handle object = mainglobals.current.windowrecord;
  return object && *object ? recordsof<windowobject>(object) : nullptr;
}

// The "minimumSize" of a user-property list as a width (h) and height (v).
Boolean minimumsize(Handle userprops, Point* size) {
  Str255 name;
  SetPascal(name, "minimumSize");
  SInt16 index = 0;
  // The search leaves the property's position in index, which then picks the entry from the list's
  // uprop array.
  if (!findprop(userprops, &index, name)) return false;
  const Handle value = reinterpret_cast<const uprop*>(*userprops)[index].value;
  if (value == nullptr) return false;
  // A handle's block carries its length but no terminating zero, so the value is copied by its
  // size and c_str supplies the zero.
  const std::string text(*value, size_t(GetHandleSize(value)));
  return textopoint(text.c_str(), size) != 0;
}

// The record is changed and marked before the window test, so an entry without a live window still
// gets its new rectangle. The window is placed before it is redrawn, so the drawing uses the new
// size.
void applywindowrect(windowobject* object, const Rect& r) {
  object->rect = r;
  checkerr(changevir(mainglobals.current.project, mainglobals.current.windowstoreid));
  WindowRef window = mainglobals.current.window;
  if (window == nullptr) return;
  Rect placed = r;
  rectowind(&placed, window);
  if (cardchangehooks.drawframe) cardchangehooks.drawframe(window);
}

}  // namespace

short shortofmemoryfor(const cardentry& entry) {
  // The size is converted to Size before the multiplication, so the product is formed in that
  // type: an entry of 20000 asks for 60000 bytes.
  return nomemory(Size(entry.size) * 3) != 0 ? kShortOfMemory : 0;
}

short readcardentry(SInt32 cardnumber, cardentry* entry) {
  return getword(mainglobals.current.project, mainglobals.current.windowrecord, cardnumber, entry);
}

void fetchwindow(file* f, SInt32 windownumber, bookentry* entry, Handle* windowobject) {
  Handle book = nullptr;
  checkerr(getvir(f, storewindows, &book));
  // The result is kept until the book has been handed back, so a window number that is not found
  // does not leave the book checked out when the error is raised.
  const short missing = getbook(f, book, windownumber, entry);
  checkerr(putvir(f, storewindows));
  if (missing) checkerr(kObjectError);
  checkerr(getvir(f, SInt32(entry->storeid), windowobject));
}

// The store id is set first because the fetch uses it, and the spot list and colour table are then
// read from the fetched record. Nothing here disposes of an earlier colour table; disposecardclut
// does that.
void loadcard(const cardentry& entry) {
  wind& w = mainglobals.current;
  w.cardstoreid = SInt32(entry.cardstoreid);
  w.cardid = entry.cardid;
  checkerr(getvir(w.project, w.cardstoreid, &w.cardrecord));
  w.cardspots = recordsof<card>(w.cardrecord)->spots;
  // The table the record names, not one that happens to share the card's id.
  const SInt32 table = SInt32(recordsof<card>(w.cardrecord)->word16);
  if (mainglobals.colourdrawing) getclut(w.project, table, reinterpret_cast<CTabHandle*>(&w.cardclut));
}

void loadbackground(const cardentry& entry) {
  wind& w = mainglobals.current;
  w.backstoreid = SInt32(entry.backstoreid);
  w.backid = entry.backid;
  checkerr(getvir(w.project, w.backstoreid, &w.backrecord));
  w.backspots = recordsof<back>(w.backrecord)->spots;
  const SInt32 table = SInt32(recordsof<back>(w.backrecord)->word16);
  if (mainglobals.colourdrawing) getclut(w.project, table, reinterpret_cast<CTabHandle*>(&w.backclut));
}

void disposecardclut() {
  // The field is cleared after disposal, so a second call finds null and does not dispose of the
  // same table twice.
  if (mainglobals.current.cardclut) DisposeCTable(reinterpret_cast<CTabHandle>(mainglobals.current.cardclut));
  mainglobals.current.cardclut = nullptr;
}

void disposebackclut() {
  if (mainglobals.current.backclut) DisposeCTable(reinterpret_cast<CTabHandle>(mainglobals.current.backclut));
  mainglobals.current.backclut = nullptr;
}

// Needs both loadcard and loadbackground to have run: the texts come from the card's record but go
// into the background's spot list.
void placebacktexts() {
  wind& w = mainglobals.current;
  const card* c = recordsof<card>(w.cardrecord);
  putbacktext(w.backspots, c->backtexts);
  putbacktextextras(w.backspots, c->alts);
  resetbgfields(w.backspots);
}

void leavecardediting() {
  mainglobals.current.editingbackground = 0;
  // Only the one bit is cleared: flags of 0x4080 become 0x4000, so the limit-to-card setting
  // survives.
  if (windowobject* object = currentwindowobject()) object->flags &= ~UInt32(windowflagshowinvisible);
}

void enterbrowse() {
  leavecardediting();
  mainglobals.current.tool = toolbrowse;
}

void newserials(Boolean window) {
  // The clock advances before it is read, so at 7 the card serial becomes 8, and with the window
  // flag the key serial is 8 too. A sender holding the old serial can thus tell that the card
  // changed.
  mainglobals.current.serial = ++mainglobals.serialclock;
  if (window) mainglobals.current.keyserial = mainglobals.current.serial;
}

void setcurrentport() {
  if (mainglobals.current.window) SetPort(GetWindowPort(mainglobals.current.window));
}

void placescrollbars() {
  lowrectbar();
  lowfixbar();
}

void limitwindowsize() {
  wind& w = mainglobals.current;
  windowobject* object = currentwindowobject();
  const back* background = w.backrecord && *w.backrecord ? recordsof<back>(w.backrecord) : nullptr;
  if (object == nullptr || background == nullptr) return;
  Point minimum{};
  // The window's own minimum is consulted only when the background has none that can be read as a
  // point.
  if (minimumsize(background->userprops, &minimum) || minimumsize(object->userprops, &minimum)) {
    Rect r = object->rect;
    // Each side is tested alone: a 300 by 200 window with a minimum of 400 by 150 gets a new right
    // edge at left + 400 and keeps its height. The limits run after the widening, so they act on
    // the enlarged rectangle.
    const Boolean narrow = r.right - r.left < minimum.h, low = r.bottom - r.top < minimum.v;
    if (narrow || low) {
      if (narrow) r.right = SInt16(r.left + minimum.h);
      if (low) r.bottom = SInt16(r.top + minimum.v);
      limitrect(&r);
      limitrectoback(&r, &w);
      applywindowrect(object, r);
    }
  }
  // Read again from the record, since the minimum size may just have changed it.
  const Rect r = object->rect;
  // With dontlimitwindows set, only a window carrying its own limit flag is still held to the card
  // size.
  const Boolean limited = mainglobals.dontlimitwindows == 0 || (object->flags & windowflaglimittocard);
  if (limited && (r.right - r.left > background->cardwidth || r.bottom - r.top > background->cardheight)) {
    Rect small = r;
    limitrectoback(&small, &w);
    // An unchanged rectangle is not applied, which spares marking the record and redrawing the
    // window.
    if (small.right != r.right || small.bottom != r.bottom) applywindowrect(object, small);
  }
}

void purgeaftercardchange(file* f) {
  if (!mainglobals.purgecaches) return;
  purgeold(f);
  purgepictbuffer();
}

Boolean currentismetal() {
  const windowobject* object = currentwindowobject();
  return object != nullptr && object->style == windowstylemetal;
}

void showcard(Boolean metalonly) {
  if (!metalonly || currentismetal()) draweffect(0, nullptr);
}

void putdownspottexts(Handle spots, Boolean dispose) {
  if (cardchangehooks.putdownwerecs) cardchangehooks.putdownwerecs(spots, dispose);
}

void putdownspotcontrols(Handle spots) {
  if (cardchangehooks.putdowncontrols) cardchangehooks.putdowncontrols(spots);
}

short putdownpainting() {
  // Both start false, so an empty hook counts as nothing open and causes no redraw. The text
  // graphic is put down even when ending the painting gave a nonzero result, which is returned
  // only afterwards.
  Boolean painting = false, graphic = false;
  const short r = cardchangehooks.putdownbmap ? cardchangehooks.putdownbmap(&painting) : 0;
  if (cardchangehooks.putdowngraph) cardchangehooks.putdowngraph(&graphic);
  if ((painting || graphic) && redrawhooks.drawcurrent) redrawhooks.drawcurrent();
  return r;
}

void reshowcurrentcard(SInt16 wasediting) {
  wind& w = mainglobals.current;
  // This clears the background-editing state, which is why the caller passes the earlier value in.
  // It also comes before putwind so that the window list stores the entry with the browse tool
  // already chosen.
  enterbrowse();
  putwind(w.window, &w);
  setcurrentport();
  showcard(true);
  addrecent();
  leavebackgroundediting(wasediting);
}
