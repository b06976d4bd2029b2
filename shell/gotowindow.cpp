// The closing side of a go: what is open on the current card is put down and the closing messages
// go out, then the opening side takes over.
#include "shell/anchoring.h"
#include "shell/gotocard.h"

#include "media/movieroutes.h"
#include "render/visualeffects.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardload.h"
#include "shell/globals.h"
#include "shell/mousetracking.h"
#include "shell/tooltips.h"
#include "store/cardrefs.h"
#include "store/lifecycleroutes.h"
#include "store/startupproject.h"
#include "store/windowclose.h"

namespace {

// B1 another card on the same background, B2 on another background, C another window.
enum class closing { samebackground, otherbackground, otherwindow };

// Field number 0 is valid and setwords stores -1 for none, hence the test for 0 or more. A field
// open in another window does not count here.
Boolean fieldopenhere() {
  return mainglobals.openfield >= 0 && mainglobals.openfieldwindow == mainglobals.current.window;
}

short putdownfield() { return cardchangehooks.putdownfield ? cardchangehooks.putdownfield() : 0; }

// Returns 0 only once the whole card is put down. s0 is the window serial gotowindow took at its
// start; a different serial after a step that can run handlers means the engine has moved, and the
// rest of the teardown must not touch whatever is current now.
short closecurrentcard(closing kind, UInt32 s0) {
  wind& w = mainglobals.current;
  if (fieldopenhere())
    if (const short r = putdownfield()) return r;
  if (w.serial != s0) return kNavigatedAway;
  if (const short r = putdownpainting()) return r;
  if (const short r = sendmous(tokenmouseleave)) return r;
  if (w.serial != s0) return kNavigatedAway;
  resizespots(&w, kind == closing::samebackground ? anchorcardonly : anchorall, true, 0);
  if (!mainglobals.lockmessages) {
    short r = 0;
    switch (kind) {
      case closing::samebackground: r = sendcardmessages({"closeCard"}, s0); break;
      case closing::otherbackground: r = sendcardmessages({"closeCard", "closeBackground"}, s0); break;
      case closing::otherwindow: r = sendcardmessages({"closeCard", "closeBackground", "closeWindow"}, s0); break;
    }
    if (r) return r;
  }
  if (kind == closing::otherwindow) {
    if (moviehooks.dumpmoovs) moviehooks.dumpmoovs(w.window, false);
    cleareffect(0);
  }
  if (cardchangehooks.cleanlist) cardchangehooks.cleanlist();
  // Asked again because the close handlers above may have opened a field since the first test.
  if (fieldopenhere() && cardchangehooks.putdownfieldutil) cardchangehooks.putdownfieldutil();
  // changecard reloads the background only when its store id differs, so on the same background
  // the background's controls stay in place and just its text records go.
  if (kind == closing::samebackground) {
    putdownspottexts(w.cardspots, true);
    putdownspottexts(w.backspots, true);
    putdownspotcontrols(w.cardspots);
  } else {
    putdownspottexts(w.cardspots, true);
    putdownspotcontrols(w.cardspots);
    putdownspottexts(w.backspots, true);
    putdownspotcontrols(w.backspots);
  }
  if (kind == closing::otherwindow && (w.sheetattached & 1) && cardchangehooks.GetRidOfThatSheetNow)
    cardchangehooks.GetRidOfThatSheetNow(&w);
  return 0;
}

}  // namespace

void putdowntextrecords(const wind& entry) {
  putdownspottexts(entry.cardspots, true);
  putdownspottexts(entry.backspots, true);
}

short gotowindow(form* reference) {
  // A go nested inside putdownfield raises this count too, which is how the comparison further
  // down notices it.
  ++mainglobals.changecount;
  file* f = nullptr;
  SInt32 cardnumber = 0, windownumber = 0;
  if (const short e = resolvetarget(reference, 0, &f, &cardnumber, &windownumber)) return e;
  wind& w = mainglobals.current;
  const UInt32 s0 = w.serial;
  cleartooltip();
  if (f != w.project) {
    if (const short r = closefirst()) return r;
  } else if (windownumber != w.windownumber) {
    if (const short r = closecurrentcard(closing::otherwindow, s0)) return r;
  } else if (cardnumber != w.cardnumber) {
    // The target's entry is read before the card is closed, so an unreadable one returns 1 with
    // the current card still up. Its background store id then picks the kind of closing.
    cardentry target{};
    if (readcardentry(cardnumber, &target)) return 1;
    const closing kind = SInt32(target.backstoreid) == w.backstoreid ? closing::samebackground : closing::otherbackground;
    if (const short r = closecurrentcard(kind, s0)) return r;
  }
  if (const short r = putdownpainting()) return r;
  if (fieldopenhere()) {
    const SInt16 before = mainglobals.changecount;
    if (const short r = putdownfield()) return r;
    if (mainglobals.changecount != before || fieldopenhere()) return kNavigatedAway;
  }
  // For a go to the card already shown no branch above ran, so its text records are put down here
  // before gotosecond shows it again.
  putdowntextrecords(mainglobals.current);
  // Handlers may have added or removed cards since the first lookup, so the numbers are worked out
  // afresh.
  if (const short e = resolvetarget(reference, 0, &f, &cardnumber, &windownumber)) return e;
  return gotosecond(f, cardnumber, windownumber);
}

short gotonextcard(SInt32 cardnumber) {
  form reference{};
  reference.card = selector{selnext, cardnumber, nullptr};
  return gotowindow(&reference);
}
