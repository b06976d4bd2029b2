// The opening side of a go: the target card becomes current in this window, in a window rebuilt
// for another window of the project, or for another project; the card is shown through the
// visual-effect queue and the opening messages go out.
#include "commands/cardhistory.h"
#include "externals/xrtnevents.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windows.h"
#include "render/controlroutes.h"
#include "render/screenlock.h"
#include "render/visualeffects.h"
#include "render/windowtheme.h"
#include "shell/anchoring.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardload.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/paletteroutes.h"
#include "shell/windowcreate.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/fatal.h"
#include "store/lifecycleroutes.h"
#include "store/objectcache.h"
#include "store/startupproject.h"
#include "store/storefile.h"
#include "store/windowclose.h"

namespace {


void hilitelists() {
  if (cardchangehooks.hilitespot == nullptr) return;
  cardchangehooks.hilitespot(mainglobals.current.cardspots, 1);
  cardchangehooks.hilitespot(mainglobals.current.backspots, 1);
}

// The opening messages of a window built for the target: the externals' first-window event and
// "openProject" only for the project's only open window.
short openingmessages() {
  wind& w = mainglobals.current;
  const Boolean only = totwind(w.project) == 1;
  UInt32 s = w.serial;
  if (only) {
    if (const short r = sendxrtnevent(w.window, kXrtnFirstWindow, &mainglobals.theevent)) return r;
    if (w.serial != s) return kNavigatedAway;
  }
  if (mainglobals.lockmessages) return 0;
  s = w.serial;
  if (only) return sendcardmessages({"openProject", "openWindow", "openBackground", "openCard"}, s);
  return sendcardmessages({"openWindow", "openBackground", "openCard"}, s);
}

// The current entry's target window and card fetched into it (book entry, window object, card
// number) and its card-index entry; the project's own records stay as they are.
void taketargetwindow(file* f, SInt32 windownumber, SInt32 cardnumber, cardentry* target) {
  wind& w = mainglobals.current;
  bookentry entry{};
  Handle object = nullptr;
  fetchwindow(f, windownumber, &entry, &object);
  w.windownumber = windownumber;
  w.windowstoreid = SInt32(entry.storeid);
  w.windowid = entry.id;
  w.windowrecord = object;
  w.cardnumber = cardnumber;
  checkerr(readcardentry(cardnumber, target) ? kObjectError : 0);
}

// The target's card-index entry, read without keeping its window object.
void peektarget(file* f, SInt32 windownumber, SInt32 cardnumber, cardentry* target) {
  bookentry entry{};
  Handle object = nullptr;
  fetchwindow(f, windownumber, &entry, &object);
  const short missing = getword(f, object, cardnumber, target);
  checkerr(putvir(f, SInt32(entry.storeid)));
  checkerr(missing ? kObjectError : 0);
}

void releasecurrentcard() {
  wind& w = mainglobals.current;
  updateword(&w);
  checkerr(putvir(w.project, w.cardstoreid));
  checkerr(putvir(w.project, w.backstoreid));
  checkerr(putvir(w.project, w.windowstoreid));
}

void disposecluts() {
  if (!mainglobals.colourdrawing) return;
  disposecardclut();
  disposebackclut();
}

// The shown state of a rebuilt window: card, background, browse tool, fresh serials. Loaded
// before the window is made, which limits its size by the background's card size.
void loadtarget(const cardentry& target) {
  loadcard(target);
  loadbackground(target);
  placebacktexts();
  enterbrowse();
  newserials(true);
}

// A window that could not be made: the target's objects go back, the project is closed unless
// something else holds it, and no entry is left for the window.
short abandonwindow() {
  file* f = mainglobals.current.project;
  releasecurrentobjects();
  disposecluts();
  dumpfile(f);
  mainglobals.current = wind{};
  unlockscreen();
  return kShortOfMemory;
}

// When the target window is open already: the current one is taken down and that one made
// current and brought forward.
bool switchtoopenwindow(file* f, SInt32 windownumber) {
  wind found{};
  if (!haswind(f, windownumber, &found)) return false;
  dumpcurrent();
  mainglobals.current = found;
  selectwindow(found.window);
  return true;
}

short gotootherproject(file* f, SInt32 cardnumber, SInt32 windownumber) {
  wind& w = mainglobals.current;
  if (switchtoopenwindow(f, windownumber)) return gotosecond(f, cardnumber, windownumber);
  cardentry target{};
  peektarget(f, windownumber, cardnumber, &target);
  if (shortofmemoryfor(target)) {
    dumpfile(f);
    return kShortOfMemory;
  }
  file* old = w.project;
  releasecurrentcard();
  checkerr(putvir(old, storeproject));
  checkerr(putvir(old, storewindows));
  checkerr(flushstar(old));
  disposecluts();
  WindowRef oldwindow = w.window;
  dumpwind(oldwindow);
  dumpfile(old);
  w.project = f;
  claimvir(f);
  checkerr(getvir(f, storeproject, &w.projectrecord));
  checkerr(getvir(f, storewindows, &w.windowbook));
  taketargetwindow(f, windownumber, cardnumber, &target);
  loadtarget(target);
  lockscreen();
  if (!rebuildwindow()) return abandonwindow();
  if (addwind(&w) != 0) return abandonwindow();
  setcurrentport();
  if (palettehooks.buildpalette) palettehooks.buildpalette();
  placescrollbars();
  resizespots(&w, anchorall, false, 0);
  draweffect(0, nullptr);
  addrecent();
  unlockscreen();
  return openingmessages();
}

short gotootherwindow(file* f, SInt32 cardnumber, SInt32 windownumber) {
  wind& w = mainglobals.current;
  if (switchtoopenwindow(f, windownumber)) {
    putdowntextrecords(w);
    putdownspotcontrols(w.cardspots);
    putdownspotcontrols(w.backspots);
    return gotosecond(f, cardnumber, windownumber);
  }
  cardentry target{};
  peektarget(f, windownumber, cardnumber, &target);
  if (shortofmemoryfor(target)) return kShortOfMemory;
  releasecurrentcard();
  checkerr(flushstar(f));
  disposecluts();
  purgeaftercardchange(f);
  taketargetwindow(f, windownumber, cardnumber, &target);
  loadtarget(target);
  lockscreen();
  if (!rebuildwindow()) return abandonwindow();
  setcurrentport();
  SetThemeBackground(getheme(&w), getdepth(), true);
  putwind(w.window, &w);
  selectwindow(w.window);
  orderwindows();
  hilitewindows();
  placescrollbars();
  resizespots(&w, anchorall, false, 0);
  draweffect(0, nullptr);
  addrecent();
  unlockscreen();
  if (mainglobals.lockmessages) return 0;
  return sendcardmessages({"openWindow", "openBackground", "openCard"}, w.serial);
}

}  // namespace

Boolean rebuildwindow() {
  wind& w = mainglobals.current;
  WindowRef old = w.window;
  if (old != nullptr && IsValidWindowPtr(old)) {
    HideWindow(old);
    if ((w.sheetattached & 1) && cardchangehooks.GetRidOfThatSheetNow) cardchangehooks.GetRidOfThatSheetNow(&w);
    DisposeWindow(old);
  }
  w.window = nullptr;
  setprocid();
  if (w.window == nullptr) {
    dumpwind(old);
    return false;
  }
  putwindowref(old, w.window);
  checkwindowalpha(&w);
  if (cardchangehooks.setwindowlatentvis) cardchangehooks.setwindowlatentvis(w.window, true);
  ShowWindow(w.window);
  return true;
}

short changecard(SInt32 cardnumber, SInt16 wasediting, Boolean reopened, SInt16 invisible) {
  wind& w = mainglobals.current;
  file* f = w.project;
  cardentry target{};
  if (readcardentry(cardnumber, &target)) return 1;
  if (shortofmemoryfor(target)) return kShortOfMemory;
  updateword(&w);
  const SInt32 oldcard = w.cardstoreid, oldback = w.backstoreid;
  const Boolean samebackground = SInt32(target.backstoreid) == oldback;
  if (mainglobals.colourdrawing) {
    disposecardclut();
    if (!samebackground) disposebackclut();
  }
  w.cardnumber = cardnumber;
  loadcard(target);
  if (!samebackground) loadbackground(target);
  placebacktexts();
  leavecardediting();
  if (reopened) w.tool = toolbrowse;
  if (!reopened) hilitelists();
  newserials(false);
  putwind(w.window, &w);
  if (reopened) {
    setinvis(invisible);
    selectwindow(w.window);
  }
  setcurrentport();
  if (palettehooks.buildpalette) palettehooks.buildpalette();
  if (!samebackground) {
    limitwindowsize();
    placescrollbars();
  }
  resizespots(&w, samebackground ? anchorcardonly : anchorall, false, 0);
  if (reopened) SetThemeBackground(getheme(&w), getdepth(), true);
  showcard(reopened && samebackground);
  addrecent();
  if (samebackground) {
    if (islocked(f)) clearvir(f);
    checkerr(putvir(f, oldcard));
    checkerr(savevir(f, oldback));
  } else {
    checkerr(putvir(f, oldcard));
    checkerr(putvir(f, oldback));
  }
  checkerr(flushstar(f));
  purgeaftercardchange(f);
  leavebackgroundediting(wasediting);
  if (mainglobals.lockmessages) return 0;
  if (samebackground) return sendcardmessages({"openCard"}, w.serial);
  return sendcardmessages({"openBackground", "openCard"}, w.serial);
}

short gotosecond(file* f, SInt32 cardnumber, SInt32 windownumber) {
  wind& w = mainglobals.current;
  const SInt16 wasediting = w.editingbackground;
  if (f != w.project) return gotootherproject(f, cardnumber, windownumber);
  if (windownumber != w.windownumber) return gotootherwindow(f, cardnumber, windownumber);
  if (cardnumber != w.cardnumber) return changecard(cardnumber, wasediting, false, 0);
  reshowcurrentcard(wasediting);
  return 0;
}
