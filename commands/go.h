// go, arrowKey and help: words become a card reference that the card switcher goes to.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct form;

// Parses the destination at the atoms into the form (the caller zeroes it first and disposes it
// after, also on an error): 0 or a script error number.
short scangoto(hier* context, atom* atoms, const char* source, Handle variables, form* f);

short comgo(hier* context, atom* atoms, const char* source, Handle variables);
short comarrow(hier* context, atom* atoms, const char* source, Handle variables);
short comhelp(hier* context, atom* atoms, const char* source, Handle variables);
