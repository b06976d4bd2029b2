// Doubles of what the window records and the main loop call of modules built elsewhere: each
// call is recorded, and the answers are what a test sets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

struct editcall {
  SInt16 action;
  SInt32 datum;
  WindowRef window;
};

struct windowdoubles {
  // Answers.
  SInt16 menulines = 0;
  SInt16 consumed = 0;                 // the event code the externals consume, 0 none (windowonlydoubles.cpp)
  std::string aborted;                 // the message whose handler aborts (cardsend answers -998)
  // Calls.
  std::vector<editcall> edits;         // runedit
  std::vector<SInt16> offers;          // sendxrtnevent codes
  std::vector<EventRecord> offered;    // the events offered under 2015 (any event)
  std::vector<std::string> sent;       // cardsend messages
  std::vector<SInt32> commands;        // docommand
  std::vector<SInt16> menukeys;        // sendmenukey
  std::vector<SInt16> messagesteps;    // runmess
  std::vector<UInt32> modality;        // SetWindowModality
  int beeps = 0, idles = 0, moviedumps = 0, applevents = 0;
};

// Fresh for every test (the fixture resets it).
extern windowdoubles doubles;
