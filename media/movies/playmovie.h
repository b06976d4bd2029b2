// The play movie command: a movie played to its end in the current card window, or handed with a
// controller to the open movies.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// play movie [file] path {option}, with the atoms at movie: 0 or a script error number.
short playmovie(hier* context, atom* atoms, const char* source, Handle variables);
