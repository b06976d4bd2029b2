// Opening a project window at a card, or bringing an open one to it, with the start-up and
// opening messages of a new window. The window that was current stays open behind it.
#include "commands/cardhistory.h"
#include "externals/xrtnevents.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/cardground.h"
#include "render/economyflush.h"
#include "render/screenlock.h"
#include "render/visualeffects.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/anchoring.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardload.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/mousetracking.h"
#include "shell/tooltips.h"
#include "shell/windowcreate.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/cardrefs.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "render/cardgeometry.h"

namespace {

constexpr SInt16 kStartupSharing = 2;

SInt16 windowstyle() {
  Handle object = mainglobals.current.windowrecord;
  return object && *object ? recordsof<windowobject>(object)->style : 0;
}

Boolean floatingstyle(SInt16 style) { return style == 6 || style == 9; }
Boolean modalstyle(SInt16 style) { return style == 3 || style == 7; }

// The busy cursor shows while a new window comes up and its card is drawn for the first time,
// which may take long (a long text laid out for the first time, with no statement running that
// would animate it); the cursor from before comes back after.
class firstdrawingcursor {
 public:
  firstdrawingcursor() : shown_(!mainglobals.lockcursor) {
    if (shown_) SetAnimatedThemeCursor(kThemeBusyCursor, 0);
  }
  ~firstdrawingcursor() {
    if (shown_) EndAnimatedThemeCursor();
  }
  firstdrawingcursor(const firstdrawingcursor&) = delete;
  firstdrawingcursor& operator=(const firstdrawingcursor&) = delete;

 private:
  bool shown_;
};

short messageresult(short result) { return result == kPass ? 0 : result; }

// The card of an open window that shows another card is closed first; `entry` is the subject.
short closeopencard(wind entry, SInt32 cardnumber, UInt32 s0) {
  cleartooltip();
  cardentry target{};
  if (getword(entry.project, entry.windowrecord, cardnumber, &target)) return 1;
  const Boolean samebackground = SInt32(target.backstoreid) == entry.backstoreid;
  const Boolean fieldhere = mainglobals.openfield >= 0 && mainglobals.openfieldwindow == entry.window;
  if (fieldhere && cardchangehooks.putdownfield)
    if (const short r = cardchangehooks.putdownfield()) return r;
  if (mainglobals.current.serial != s0) return kNavigatedAway;
  if (const short r = putdownpainting()) return r;
  if (const short r = sendmous(tokenmouseleave)) return r;
  if (mainglobals.current.serial != s0) return kNavigatedAway;
  resizespots(&entry, samebackground ? anchorcardonly : anchorall, true, 0);
  if (!mainglobals.lockmessages) {
    const short r = samebackground ? sendcardmessages({"closeCard"}, s0, entry.window)
                                   : sendcardmessages({"closeCard", "closeBackground"}, s0, entry.window);
    if (r) return r;
  }
  if (mainglobals.openfield >= 0 && mainglobals.openfieldwindow == entry.window && cardchangehooks.putdownfieldutil)
    cardchangehooks.putdownfieldutil();
  putdowntextrecords(entry);
  putdownspotcontrols(entry.cardspots);
  if (!samebackground) putdownspotcontrols(entry.backspots);
  return 0;
}

// What a new window holds of its project and window: every fetched object goes back and the
// project is closed unless something else holds it; the window that was current is current again.
short abandonnewwindow(const wind& previous, Boolean cardloaded) {
  wind& w = mainglobals.current;
  file* f = w.project;
  if (cardloaded) {
    checkerr(putvir(f, w.cardstoreid));
    checkerr(putvir(f, w.backstoreid));
    disposecardclut();
    disposebackclut();
  }
  checkerr(putvir(f, w.windowstoreid));
  checkerr(putvir(f, storewindows));
  checkerr(putvir(f, storeproject));
  dumpfile(f);
  mainglobals.current = previous;
  return kShortOfMemory;
}

// The start-up messages go with the first window opened while the engine starts: "shareInit" to
// the shared file alone (once), then "startUp".
short startupmessages(UInt32 s) {
  if (mainglobals.startupphase == 0) return 0;
  if (mainglobals.sharedfile != nullptr && mainglobals.startupphase != kStartupSharing) {
    mainglobals.startupphase = kStartupSharing;
    Str255 text;
    SetPascal(text, "shareInit");
    if (const short r = messageresult(sharesend(text))) return r;
    if (mainglobals.current.serial != s) return kNavigatedAway;
  }
  mainglobals.startupphase = 0;
  return sendcardmessages({"startUp"}, s);
}

short opennewwindow(file* f, SInt32 cardnumber, SInt32 windownumber, SInt16 invisible) {
  const wind previous = mainglobals.current;
  cleareffect(0);
  wind& w = mainglobals.current;
  w = wind{};
  w.project = f;
  claimvir(f);
  checkerr(getvir(f, storeproject, &w.projectrecord));
  checkerr(getvir(f, storewindows, &w.windowbook));
  bookentry book{};
  fetchwindow(f, windownumber, &book, &w.windowrecord);
  w.windownumber = windownumber;
  w.windowstoreid = SInt32(book.storeid);
  w.windowid = book.id;
  w.cardnumber = cardnumber;
  cardentry target{};
  if (readcardentry(cardnumber, &target)) {
    abandonnewwindow(previous, false);
    return 1;
  }
  if (shortofmemoryfor(target)) return abandonnewwindow(previous, false);
  loadcard(target);
  loadbackground(target);
  lockscreen();
  setprocid();
  if (w.window == nullptr) {
    unlockscreen();
    return abandonnewwindow(previous, true);
  }
  placebacktexts();
  enterbrowse();
  w.hilitecolor = 0;
  newserials(true);
  if (addwind(&w) != 0) {
    DisposeWindow(w.window);
    unlockscreen();
    return abandonnewwindow(previous, true);
  }
  setcurrentport();
  lowrectbar();
  checkfront();
  const SInt16 style = windowstyle();
  {
    const firstdrawingcursor busy;
    if (!invisible) {
      if (cardchangehooks.setwindowlatentvis) cardchangehooks.setwindowlatentvis(w.window, true);
      if (!(mainglobals.inbackground && floatingstyle(style))) {
        checkwindowalpha(&w);
        drawcardground();
        ShowWindow(w.window);
        hilitewindows();
      }
    }
    lowfixbar();
    resizespots(&w, anchorall, false, 0);
    setframelimits(w.window);
    draweffect(0, nullptr);
  }
  addrecent();
  GrafPtr port = GetWindowPort(w.window);
  if (port != nullptr && port->pnVis >= 0) EconomyFlush(port, nullptr);
  unlockscreen();
  // A click or keys made while the card was loaded and drawn go to it in order, the key into the
  // field the click opens, though opening a field drops the events that wait.
  KeepWaitingInput();
  short r = modalstyle(style) && cardchangehooks.putdownstuff ? cardchangehooks.putdownstuff() : 0;
  const Boolean only = totwind(f) == 1;
  if (only) {
    const UInt32 s = w.serial;
    if (const short x = sendxrtnevent(w.window, kXrtnFirstWindow, &mainglobals.theevent)) return x;
    r = 0;
    if (w.serial != s) return kNavigatedAway;
  }
  if (mainglobals.lockmessages) return r;
  const UInt32 s = w.serial;
  if (const short e = startupmessages(s)) return e;
  if (only) return sendcardmessages({"openProject", "openWindow", "openBackground", "openCard"}, s);
  return sendcardmessages({"openWindow", "openBackground", "openCard"}, s);
}

}  // namespace

short openwindow(form* reference, SInt16 application, SInt16 invisible) {
  ++mainglobals.changecount;
  file* f = nullptr;
  SInt32 cardnumber = 0, windownumber = 0;
  if (const short e = resolvetarget(reference, application, &f, &cardnumber, &windownumber)) return e;
  const UInt32 s0 = mainglobals.current.serial;
  wind found{};
  if (haswind(f, windownumber, &found) && found.cardnumber != cardnumber)
    if (const short r = closeopencard(found, cardnumber, s0)) return r;
  if (const short e = resolvetarget(reference, 0, &f, &cardnumber, &windownumber)) return e;
  wind& w = mainglobals.current;
  const SInt16 wasediting = w.editingbackground;
  if (w.window != nullptr) putwind(w.window, &w);
  if (!haswind(f, windownumber, &w)) return opennewwindow(f, cardnumber, windownumber, invisible);
  if (w.cardnumber != cardnumber) return changecard(cardnumber, wasediting, true, invisible);
  setinvis(invisible);
  selectwindow(w.window);
  reshowcurrentcard(wasediting);
  return 0;
}
