// Doubles of what going to a card and opening windows call in modules built elsewhere: the
// message path records each message as the card scripts of the test projects would put it
// ("openCard 2", "openBackground A"), and a test can act inside a message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct carddoubles {
  std::vector<std::string> messages;               // cardsend, sharesend and the first-window event
  std::function<short(const std::string&)> handler;  // runs inside every message; its result is the message's
  short closefirstresult = 0;
  int recents = 0, tooltipsclosed = 0, lifts = 0;
  std::vector<SInt16> layouts;                     // resizespots modes
};

extern carddoubles carddouble;

// "openCard 2": the message and the current card's or background's name for card and background
// messages, the message alone for the others.
std::string recordedmessage(const std::string& message);
