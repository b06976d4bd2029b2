// Route table `shellhooks`: called from commands/, fields/, store/; filled in shell/browsehooks.cpp,
//   shell/enginehooks.cpp, shell/menuhookinstall.cpp.
// The routes by which the store and the field text reach the window shell and browse-mode input.
// The shell fills its entries when it starts; an empty entry means that service is not present.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct TXRec;

struct shellroutes {
  // Windows: shows the current window at the card after card number n (wrapping to card 1);
  // 0, -991 or an error number.
  short (*gotonextcard)(SInt32 cardnumber);
  // Menus and the message box: sets a text-engine record's options and features for a field.
  void (*weconfigure)(TXRec** rec, short nowrap, short scrollbar, short allowobjects, short readonly,
                      short singlestyle);
  // Browse-mode input: inserts text at the selection even when read-only and marks it changed;
  // the text engine's result.
  OSErr (*weinsert)(const char* text, SInt32 length, TXRec** rec);
  // Start-up: fills a 14-byte packed-text tail's font (4), size (6) and face (8) from the global
  // default text style.
  void (*setdefaultail)(UInt8* tail);
};

extern shellroutes shellhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array shellhookslist{
    route<&shellroutes::gotonextcard>("gotonextcard"),
    route<&shellroutes::weconfigure>("weconfigure"),
    route<&shellroutes::weinsert>("weinsert"),
    route<&shellroutes::setdefaultail>("setdefaultail"),
};
static_assert(listseverymember(shellhookslist));
