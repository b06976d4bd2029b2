// The doubles of tests/shell/windowdoubles.h.
#include "tests/shell/windowdoubles.h"

#include "externals/xrtnevents.h"
#include "fields/editmodes.h"
#include "media/movieseams.h"
#include "platform/gui/beep.h"
#include "platform/gui/windowseams.h"
#include "render/redrawseams.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/menuseams.h"
#include "shell/windowmanagement.h"
#include "shell/windowseams.h"
#include "store/windowclose.h"
#include "system/appleevents.h"

windowdoubles doubles;

void locatewindows(WindowRef* fd, WindowRef* ld, WindowRef* ff, WindowRef* lf) {
  *fd = doubles.firstdocument;
  *ld = doubles.lastdocument;
  *ff = doubles.firstfloating;
  *lf = doubles.lastfloating;
}
void topwindow(WindowRef* window) { *window = doubles.top; }
void selectwindow(WindowRef window) { doubles.selected.push_back(window); }
void orderwindows() {}
void hilitewindows() {}
void checkwindowalpha(wind*) {}
void checkpalettealpha() {}
SInt16 oldHandleUpdate() { return SInt16(++doubles.updates); }
void mfswitch(SInt16) {}
SInt16 checkfront() { return 0; }
void HandleGrowClick(WindowRef) {}
void HandleDragClick(WindowRef) {}
void doCustomZoom(WindowRef) {}
OSStatus PeditRTHandleMouseDownEvent(EventHandlerCallRef, EventRef, void*) { return eventNotHandledErr; }
OSStatus PeditRTHandleWindowMenuZooms(EventHandlerCallRef, EventRef, void*) { return eventNotHandledErr; }
SInt32 widget(SInt16, WindowRef, SInt16, SInt32) { return 0; }
SInt16 HandleFakeDiskEvent() { return 0; }
void HandleFakeMouseWheelEvent() {}
void setmetaleraseprocs(GrafPtr) {}
void rectowind(const Rect*, WindowRef) {}

void runedit(SInt16 action, SInt32 datum, WindowRef window) {
  if (action == stepidle) ++doubles.idles;
  doubles.edits.push_back({action, datum, window});
}
void checkcursor() { ++doubles.cursors; }

void runmess(SInt16 step, SInt32) { doubles.messagesteps.push_back(step); }
void hidemes() {}
void buildmenubar() {}
void drawmenubar() {}
void docommand(SInt32 choice) { doubles.commands.push_back(choice); }
void sendmenukey(SInt16 character) { doubles.menukeys.push_back(character); }
SInt16 countmenulines() { return doubles.menulines; }
SInt32 MenuSelect(Point) { return 0; }
SInt32 MenuEvent(const EventRecord*) { return 0; }

short cardsend(ConstStr255Param message, short, OpaqueWindowPtr*) {
  doubles.sent.emplace_back(reinterpret_cast<const char*>(message + 1), message[0]);
  return 0;
}
short closewindow() {
  ++doubles.closes;
  return 0;
}
OSErr doapplevent(const EventRecord*) {
  ++doubles.applevents;
  return noErr;
}

SInt16 sendxrtnevent(WindowRef, SInt16 code, void* data) {
  doubles.offers.push_back(code);
  if (code == 2015) doubles.offered.push_back(*static_cast<EventRecord*>(data));
  return code == doubles.consumed ? 1 : 0;
}
void sendxrtnposted() {}
void killcondemnedaways() {}

short putdownfield() { return 0; }
short putdownmodes() { return 0; }

OSStatus SetWindowModality(WindowRef, UInt32 modality, WindowRef) {
  doubles.modality.push_back(modality);
  return noErr;
}
OSStatus SetThemeWindowBackground(WindowRef, SInt16 brush, Boolean) {
  doubles.brushes.push_back(brush);
  return noErr;
}
void SysBeep(short) { ++doubles.beeps; }
void UnsquashDefaults(wind*, SInt16) {}

// Of the card redraw and object mapping, not built yet: the real offscreen and scrolling code the
// loop now reaches calls them.
void drawedit(wind*, const Rect*) {}
void drawcase(SInt16) {}
void drawmovies() {}
void mapspot(Handle, SInt16, const Rect*, SInt16) {}
