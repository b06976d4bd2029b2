// Group and ungroup: the selected graphics of the edited layer gathered into one group graphic,
// and selected groups dissolved into their members.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// group: with two or more selected graphics, they move into a new group graphic at the front
// (selected buttons and fields are deselected either way); 19 for words after the command.
short comgroup(hier* context, atom* atoms, const char* source, Handle variables);
// ungroup: every selected group gives way to its members, appended at the front, selected and
// with new ids; 19 for words after the command.
short comungroup(hier* context, atom* atoms, const char* source, Handle variables);
