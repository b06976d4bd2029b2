// The doubles of tests/shell/windowdoubles.h.
#include "tests/shell/windowdoubles.h"

#include "fields/fieldediting.h"
#include "media/movieroutes.h"
#include "platform/gui/beep.h"
#include "platform/gui/windowmodality.h"
#include "platform/gui/windows.h"
#include "render/controlroutes.h"
#include "render/redraw.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/menubuild.h"
#include "shell/menuchoice.h"
#include "shell/menukeys.h"
#include "shell/messagebox.h"
#include "shell/windowframeroutes.h"
#include "shell/windowmanagement.h"
#include "system/appleevents.h"
#include "tools/toolmessages.h"
#include "values/fred.h"

windowdoubles doubles;

SInt32 widget(SInt16, WindowRef, SInt16, std::intptr_t) { return 0; }
void HandleFakeMouseWheelEvent() {}

void runedit(SInt16 action, SInt32 datum, WindowRef window) {
  if (action == stepidle) ++doubles.idles;
  doubles.edits.push_back({action, datum, window});
}

void runmess(SInt16 step, SInt32) { doubles.messagesteps.push_back(step); }
void runmain(SInt16, long, void*) {}
void hidemes() {}
void buildmenubar() {}
void drawmenubar() {}
// The dock menu's items, drawn by the menu building that these doubles keep out.
void drawmenuitem(MenuRef, const menuline&) {}
short docommand(SInt32 choice) {
  doubles.commands.push_back(choice);
  return 0;
}
short sendmenukey(unsigned char character) {
  doubles.menukeys.push_back(character);
  return 0;
}
SInt16 countmenulines() { return doubles.menulines; }
SInt32 MenuEvent(const EventRecord*) { return 0; }

short cardsend(ConstStr255Param message, short, OpaqueWindowPtr*) {
  doubles.sent.emplace_back(reinterpret_cast<const char*>(message + 1), message[0]);
  return doubles.sent.back() == doubles.aborted ? -998 : 0;
}
OSErr doapplevent(const EventRecord*) {
  ++doubles.applevents;
  return noErr;
}

short putdownmodes() { return 0; }

OSStatus SetWindowModality(WindowRef, UInt32 modality, WindowRef) {
  doubles.modality.push_back(modality);
  return noErr;
}
void SysBeep(short) { ++doubles.beeps; }

// Of the card redraw: the real offscreen and scrolling code the loop reaches calls them, and these
// tests draw no card.
void drawmovies(WindowRef) {}
