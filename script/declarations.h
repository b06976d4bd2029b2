// The declaration statements: global, globals, local and enum, and the global binding behind them.
#pragma once

#include "platform/core/mactypes.h"

struct atom;
struct hier;

// Declares one global variable in a handler's table: 0, 40 when the handler has a local of that
// name, 18 or 97 for a refused name, 37 when memory is short.
short globalutil(atom* name, const char* text, Handle variables);

// Each reads its list from `first` (the token after the statement's word) and leaves *at at the
// token where it stopped: the end of the line, or the token an error concerns.
// global a, b: 0, 39 (another separator) or globalutil's error.
short declareglobals(atom* first, const char* text, Handle variables, atom** at);
// globals: every existing global variable of the engine.
short declareallglobals(Handle variables);
// local [global] a [= expr], b ... and enum [global] ...: enum gives the names 1, 2, ... (an
// initializer sets the count); 2, 39, 40, or the initializer's error.
short declarelocals(hier* script, atom* first, const char* text, Handle variables, bool enumeration, atom** at);
