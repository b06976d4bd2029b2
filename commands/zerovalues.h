// The values of the argument-less words about windows, menus, projects and screens, the system
// and the application, and printing and media: one routine per word.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// The modifiers the calling forms read (windows(id), systemVersion(long), paperSize(inches) …).
struct zeromodifiers {
  bool ids = false;           // windows(id), menus(id)
  bool longform = false;      // systemVersion(long), machine(long | text | full)
  SInt16 paper = 0;           // paperSize(inches | name)
  SInt16 clipselector = 0;    // clipBoard(selector ...)
  SInt32 clipindex = 0;       // its 1-based index
  bool clipcount = false;     // clipBoard(selector, number): the count instead
  SInt32 monitor = 0;         // screenLoc, screenRect of monitor n; 0 for the current window's screen
};

namespace zerovalues {

// The word's value into a new value; 41 for a word that is none of these.
short value(SInt16 word, const zeromodifiers& m, fred* out);

// Windows, menus, projects and screens.
short windows(const zeromodifiers& m, fred* out);
short xwindows(fred* out);
short userwindows(fred* out);
short topwindow(fred* out);
short menus(const zeromodifiers& m, fred* out);
short projects(fred* out);
short sharedfile(fred* out);
short screenrect(const zeromodifiers& m, fred* out);
short screenloc(const zeromodifiers& m, fred* out);

// The system and the application.
short environment(fred* out);
short platform(fred* out);
short systemversion(const zeromodifiers& m, fred* out);
short carbonversion(fred* out);
short quicktimeversion(fred* out);
short rosetta(fred* out);
short heapspace(fred* out);
short stackspace(fred* out);
short application(fred* out);
short applicationpath(fred* out);
short applications(fred* out);
short programs(fred* out);
short volumes(fred* out);
// The machine words by their profile kind, with the default text when the profile has none.
short machinevalue(SInt16 word, const zeromodifiers& m, fred* out);

// Printing and media.
short printingvalue(SInt16 word, const zeromodifiers& m, fred* out);
short soundvalue(SInt16 word, fred* out);
short fileplaytime(fred* out);

}  // namespace zerovalues

// The screen of that number (from 1): 0, or 209 when there is none.
short checkmonitor(SInt32 number);
// The classic kind of engine that runs: "Kestravox", "Kestravox Player" or "Standalone
// Application" by the bundle's signature, cached once known.
ConstStr255Param getenvironment();
