// A stand-in for the card switcher: records the forms it is given and "arrives" at the card a
// form names by id or name, recording that arrival in the card history as the switcher does.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct goneto {
  SInt16 cardkind;
  SInt32 cardvalue;
  std::string cardname;
  SInt16 windowkind;
  SInt32 windowvalue;
  std::string projectpath;
};

struct cardswitchdouble {
  std::vector<goneto> gone;
  std::vector<SInt16> openedinvisible;  // the invisible flag of each openwindow
  short answer = 0;                     // what gotowindow and openwindow answer
};

extern cardswitchdouble switcher;
// Installs the stand-in (and a fresh record) into the switcher's hooks; uninstall empties them.
void installswitcherdouble();
void uninstallswitcherdouble();
