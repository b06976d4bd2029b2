// Defining and undefining user properties: the define and undefine commands, and the list
// operation that the engine also uses on lists it holds itself.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objread;

// define|undefine [the] name of object.
short comdefine(hier* context, atom* atoms, const char* source, Handle variables);
// Defines (token 2034) or undefines (any other) the name on the descriptor's object; the caller
// resolves and releases the descriptor. 0, 2 for a kind without a list, or 215.
short lowdefine(objread* descriptor, ConstStr255Param name, SInt16 command);
// Adds (2034) or removes the name's entry of the list (null: none). *newlist is the list the owner
// holds afterwards (new, the same or none) and *changed whether the owner changed. A name already
// defined or one not there to undefine leaves result text 48 or 49. 0, 215 without memory for a
// new list, or 37.
short comodproperty(Handle list, Handle* newlist, SInt16* changed, SInt16 command, ConstStr255Param name);
// Define or undefine on the list in the holder, keeping `the result` as it was.
short lowdefineprop(Handle* holder, ConstStr255Param name);
short lowundefineprop(Handle* holder, ConstStr255Param name);
