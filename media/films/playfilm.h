// The play film command: a film's frames shown one after another in the current card window.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// play film name [options], with the atoms at film: 0 or a script error number; `the result`
// says when no film has the name.
short playfilm(hier* context, atom* atoms, const char* source, Handle variables);
