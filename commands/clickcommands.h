// Route table `clickhooks`: called from commands/; filled in shell/browsehooks.cpp.
// Commands that drive the user interface as a user would (click, drag, type), and the built-in
// ends of the click and key messages the engine sends itself.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// What the commands call of the tools, the key dispatch and the menus: filled by browse-mode
// input when it starts (installbrowsehooks). Without them click, drag and type answer 124.
struct clickservices {
  SInt32 (*handletools)(Point start, Point finish, SInt16 sender);  // sender 1 click, 2 drag
  short (*charcase)(SInt16 key);
  // 1 when the menu bar has a command key for the character and its menu command was performed.
  short (*menukey)(unsigned char ch);
};
inline clickservices clickhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array clickhookslist{
    route<&clickservices::handletools>("handletools"),
    route<&clickservices::charcase>("charcase"),
    route<&clickservices::menukey>("menukey"),
};
static_assert(listseverymember(clickhookslist));

// click at <point> [with <keys>]: the current tool's click at the point.
short comclick(hier* context, atom* atoms, const char* source, Handle variables);
// drag from <point> to <point> [with <keys>]: the current tool's drag.
short comdrag(hier* context, atom* atoms, const char* source, Handle variables);
// type <text> [with <keys>]: each character through the key dispatch; a command-key character
// that a menu takes performs that menu command.
short comtype(hier* context, atom* atoms, const char* source, Handle variables);
// Lower the flag by which the click that sent the message learns that no script took it.
short comcontextclick(hier* context, atom* atoms, const char* source, Handle variables);
short comclickfieldobject(hier* context, atom* atoms, const char* source, Handle variables);
short comdblclickfieldobject(hier* context, atom* atoms, const char* source, Handle variables);
// A key that no script took: the alert sound.
short comkeystroke(hier* context, atom* atoms, const char* source, Handle variables);
// Return and enter keys that no script took: nothing.
short comreturn(hier* context, atom* atoms, const char* source, Handle variables);
short comentermsg(hier* context, atom* atoms, const char* source, Handle variables);
