// Doubles of the message path, the life cycle, anchoring, mouse tracking, navigation, window
// management and the redraw pipeline for the card-change tests.
#include "tests/shell/carddoubles.h"

#include "commands/cardhistory.h"
#include "externals/xrtnevents.h"
#include "media/movieroutes.h"
#include "platform/core/memory.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windowmodality.h"
#include "platform/gui/windows.h"
#include "render/controlroutes.h"
#include "render/windowtheme.h"
#include "script/messagesend.h"
#include "shell/anchoring.h"
#include "shell/globals.h"
#include "shell/mousetracking.h"
#include "shell/tooltips.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/lifecycleroutes.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/startupproject.h"
#include "store/windowclose.h"

#include <cstdlib>
#include <cstring>

// Stands in for what a card change calls in other modules and keeps what was asked of it in the
// one global carddouble. cardsend and sharesend pass their text to deliver, which logs it and then
// runs the test's handler, so whatever a handler sets off lands after the message that caused it.
// Event 2036 and closeProject are logged directly, without the handler. Other doubles count calls,
// record a mode or give a fixed answer. The state lasts until a test assigns a fresh carddoubles.
carddoubles carddouble;

namespace {

std::string nameof(Handle name) { return name && *name ? std::string(*name, size_t(GetHandleSize(name))) : ""; }

short deliver(const std::string& text) {
  carddouble.messages.push_back(text);
  return carddouble.handler ? carddouble.handler(text) : short(-1000);
}

}  // namespace

// Reads the name at the moment of sending, so closeCard carries the card being left and openCard
// the one arrived at. Without a record the bare message is returned.
std::string recordedmessage(const std::string& message) {
  const wind& w = mainglobals.current;
  if (message.ends_with("Card") && w.cardrecord) return message + " " + nameof(recordsof<card>(w.cardrecord)->name);
  if (message.ends_with("Background") && w.backrecord)
    return message + " " + nameof(recordsof<back>(w.backrecord)->name);
  return message;
}

short cardsend(ConstStr255Param message, short kind, OpaqueWindowPtr*) {
  // The lock drops kind 0 unrecorded and answers 0; other kinds are still delivered.
  if (kind == 0 && mainglobals.lockmessages) return 0;
  return deliver(recordedmessage(std::string(reinterpret_cast<const char*>(message + 1), message[0])));
}

short sharesend(ConstStr255Param message) {
  return deliver(std::string(reinterpret_cast<const char*>(message + 1), message[0]) + " to the shared file");
}

SInt16 sendxrtnevent(const void*, SInt16 code, void*) {
  if (code == 2036) carddouble.messages.push_back("event 2036");
  return 0;
}
void sendxrtnposted() {}

short closefirst() {
  for (const char* m : {"closeCard", "closeBackground", "closeWindow"}) {
    Str255 text;
    // The length byte is set first because the copy uses it as its count: "closeCard" gives 9,
    // then nine characters.
    text[0] = UInt8(std::strlen(m));
    std::memcpy(text + 1, m, text[0]);
    // Both 0 and -1000 (no handler) let closing go on. Any other result ends it, so a 5 from
    // closeCard means no closeBackground.
    if (const short r = cardsend(text, 0, mainglobals.current.window); r != 0 && r != -1000) return r;
  }
  // A count of 1 means the window being closed is the project's last. This entry ignores
  // lockmessages.
  if (totwind(mainglobals.current.project) == 1) carddouble.messages.push_back("closeProject");
  return carddouble.closefirstresult;
}
void dumpcurrent() {}
short lowopen(ConstStr255Param, SInt16, SInt32) { return 0; }
void startuperror(short, std::string_view) { std::abort(); }

void addrecent() { ++carddouble.recents; }
void resizespots(wind*, SInt16 mode, SInt16, SInt16) { carddouble.layouts.push_back(mode); }
short sendmous(SInt16) { return 0; }
void cleartooltip() { ++carddouble.tooltipsclosed; }

void selectwindow(WindowRef) {}
void orderwindows() {}
void hilitewindows() {}
void checkwindowalpha(wind*) {}
SInt16 checkfront() { return 0; }

SInt16 getheme(wind*) { return 1; }
void setwindowtheme(wind*, SInt16) {}
void SetThemeBackground(SInt16, SInt16, Boolean) {}
void drawgrow(wind*) {}
void drawedit(wind*, const Rect*) {}
void drawcase(SInt16) {}
void backspot(SInt16) {}

// Window management and movies that the window layer reaches and these tests never use.
void locatewindows(WindowRef* a, WindowRef* b, WindowRef* c, WindowRef* d) { *a = *b = *c = *d = nullptr; }
OSStatus PeditRTHandleMouseDownEvent(EventHandlerCallRef, EventRef, void*) { return eventNotHandledErr; }
OSStatus PeditRTHandleWindowMenuZooms(EventHandlerCallRef, EventRef, void*) { return eventNotHandledErr; }
OSStatus PeditRTRedrawForLiveResize(EventHandlerCallRef, EventRef, void*) { return eventNotHandledErr; }
void setframelimits(WindowRef) {}
SInt32 widget(SInt16, WindowRef, SInt16, std::intptr_t) { return 0; }
OSStatus SetThemeWindowBackground(WindowRef, SInt16, Boolean) { return noErr; }
OSStatus SetWindowModality(WindowRef, UInt32, WindowRef) { return noErr; }
void mapspot(Handle, SInt16, const Rect*, SInt16) {}
