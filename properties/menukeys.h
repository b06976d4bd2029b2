// The command key of a menu item and the modifier keys that go with it.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// [the] cmdChar of item: its command character, empty when none; 2 for any other object.
short propcmdkey(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// [the] cmdModifiers of item: shiftKey, optionKey, controlKey as set, joined by commas.
short propcmdmodifiers(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] cmdChar of item to text: its first character, or none for empty text.
short setcmdchar(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// set [the] cmdModifiers of item to none | key [, key [, key]]: the words themselves, not an
// expression; any other word gives 2 and changes nothing.
short setcmdmodifiers(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);

// The words of the modifier bits of an item's flags, in key order, joined by commas.
std::string modifiernames(UInt32 flags);
