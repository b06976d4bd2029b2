// Commands that drive the user interface as a user would (click, drag, type), and the built-in
// ends of the click and key messages the engine sends itself.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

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
