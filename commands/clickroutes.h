// Route table `clickhooks`: called from commands/; filled in shell/browsehooks.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

// What the commands call of the tools, the key dispatch and the menus: filled by browse-mode
// input when it starts (installbrowsehooks). Without them click, drag and type answer 124.
struct clickroutes {
  SInt32 (*handletools)(Point start, Point finish, SInt16 sender);  // sender 1 click, 2 drag
  short (*charcase)(SInt16 key);
  // 1 when the menu bar has a command key for the character and its menu command was performed.
  short (*menukey)(unsigned char ch);
};
inline clickroutes clickhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array clickhookslist{
    route<&clickroutes::handletools>("handletools"),
    route<&clickroutes::charcase>("charcase"),
    route<&clickroutes::menukey>("menukey"),
};
static_assert(listseverymember(clickhookslist));
