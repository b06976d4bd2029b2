// Doubles of what closing, quitting and opening the first project call of modules built elsewhere:
// each call is recorded, and the answers are what a test sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct form;

struct lifecycledoubles {
  // Answers.
  std::function<short(const std::string&)> onmessage;  // cardsend's result for a message; none: -1000
  short openresult = 0;                                // openwindow
  std::function<short(SInt32)> ongo;                   // gotonextcard: none gives 0
  SInt16 takenoffer = 0;                               // the code an external takes
  // Calls.
  std::vector<std::string> sent;      // cardsend messages, only those sent while messages are unlocked
  std::vector<SInt16> offers;         // sendxrtnevent codes
  std::vector<std::string> opened;    // openwindow: the project path of the reference
  std::vector<std::string> spotsent;  // spotsend messages
  std::vector<SInt32> wentafter;      // gotonextcard card numbers
  int fielddowns = 0, modedowns = 0, mouseleaves = 0;
  int listclears = 0, killalls = 0, messageboxhides = 0;
  std::vector<int> quits;             // the status each end of the program was asked with
};

// Fresh for every test.
extern lifecycledoubles lifecycle;

// The shell hook that shows the card after a card number.
short gotonextcard(SInt32 cardnumber);
