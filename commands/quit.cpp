// Quitting: shutdown, quit and menuKey.
#include "commands/quit.h"

#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "externals/xrtneventroutes.h"
#include "media/mediaroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/clock.h"
#include "script/atom.h"
#include "script/cardsendroutes.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowlist.h"
#include "system/serialport.h"
#include "store/lifecycleroutes.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

constexpr unsigned char kQuitMessage[] = "\x0dquitKestravox";

void makefrontcurrent() {
  WindowRef front = nullptr;
  if (windowfronthooks.topwindow) windowfronthooks.topwindow(&front);
  wind entry{};
  if (front != nullptr && getwind(front, &entry)) makecurrent(&entry);
}

// The editor gets the project back only when it handed it over and the settings ask for it.
bool handsover() {
  return mainglobals.launchedfromeditor != 0 && mainglobals.settings != nullptr &&
         GetHandleSize(mainglobals.settings) >= 2 && getbe16(*mainglobals.settings) == 0;
}

// Closes the windows front of the list first; the last one's card may veto with exit to kestravox.
// 0 when all closed, -998 when vetoed, or an error of closing.
short closeallwindows() {
  while (mainglobals.windcount > 0) {
    wind first{};
    if (!getnthwind(0, &first)) break;
    makecurrent(&first);
    if (mainglobals.windcount == 1 && cardsendhooks.send &&
        cardsendhooks.send(kQuitMessage, 0, first.window) == kExitToEngine) {
      return kExitToEngine;
    }
    const SInt16 before = mainglobals.windcount;
    const short err = lifecyclehooks.closefirst();
    if (err != 0 && err != kWentElsewhere) return err;
    lifecyclehooks.dumpcurrent();
    if (mainglobals.windcount >= before) return kErrNotAvailable;  // nothing took the window down
  }
  return 0;
}

}  // namespace

void releaseprinting() {
  for (void (*release)() : {mediahooks.MyReleasePageFormat, mediahooks.MyReleasePrintSettings,
                            mediahooks.MyReleasePrintSession}) {
    if (release) release();
  }
}

short shutdown(SInt16 mode) {
  makefrontcurrent();
  // An external may keep the engine running: it is asked before anything is written or closed.
  if (xrtneventhooks.deliver && xrtneventhooks.deliver(nullptr, kXrtnQuit, nullptr) != 0) return 0;
  if (lifecyclehooks.quitfile == nullptr ||
      (mainglobals.windcount > 0 && (lifecyclehooks.closefirst == nullptr || lifecyclehooks.dumpcurrent == nullptr))) {
    return kErrNotAvailable;
  }
  // The hand-over names the front window, so it is taken before the windows close; it is written
  // only once no card vetoed the quit.
  handover values;
  const bool handing = handsover() && lifecyclehooks.takehandover && lifecyclehooks.writehandover &&
                       lifecyclehooks.takehandover(mode, &values) == noErr;
  if (const short err = closeallwindows()) return err == kExitToEngine ? 0 : err;
  if (handing) lifecyclehooks.writehandover(values);
  releaseprinting();
  checkdialing(1, TickCount());  // a modem dial still holding its device lets it go
  if (xrtneventhooks.MyKillSpellChecker) xrtneventhooks.MyKillSpellChecker();
  lifecyclehooks.quitfile();
  return 0;
}

short comquit(hier*, atom*, const char*, Handle) { return shutdown(0); }

short comenukey(hier* context, atom* atoms, const char* source, Handle variables) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &used, &value)) return err;
  Str255 key;
  const short err = fredtostring(&value, key);
  disposfred(&value);
  if (err != 0) return err;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  static const unsigned char kQuitKey[] = "\x01q";
  if (myequalstring(key, kQuitKey)) shutdown(0);
  return 0;
}
