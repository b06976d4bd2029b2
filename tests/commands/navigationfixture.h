// Commands run against empty card-history lists and the stand-in card switcher.
#pragma once

#include <string>

#include "commandfixture.h"
#include "shell/globals.h"
#include "tests/commands/cardswitchdouble.h"

class NavigationTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    installswitcherdouble();
    for (Handle* list : {&mainglobals.pushstack, &mainglobals.recentlist, &mainglobals.forwardlist}) {
      if (*list == nullptr) *list = NewHandle(0);
      SetHandleSize(*list, 0);
    }
    mainglobals.lockrecent = 0;
    mainglobals.current = wind{};
    mainglobals.current.cardnumber = 3;
    mainglobals.theevent.modifiers = 0;
  }
  void TearDown() override {
    uninstallswitcherdouble();
    CommandTest::TearDown();
  }
  // A list's entries as the backList function shows them: each text ended by a return.
  static std::string entries(Handle list) {
    std::string out;
    const std::string bytes = handletext(list);
    for (size_t at = 0; at + 2 <= bytes.size();) {
      const size_t length = (size_t(UInt8(bytes[at])) << 8) | UInt8(bytes[at + 1]);
      out += bytes.substr(at + 2, length) + "|";
      at += 2 + length;
    }
    return out;
  }
};
