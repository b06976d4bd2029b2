// The save and revert commands: the current card's cached changes written into the project store
// now, or thrown away; and forgetting the compiled scripts of a card's or background's objects.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objread;

// save [all]: 0, 19 for anything else after the word, 37 when memory is short, or a put-down result.
short comsave(hier* context, atom* atoms, const char* source, Handle variables);
// revert: 0, 19 for anything after the word, or a put-down result. Sends no message.
short comrevert(hier* context, atom* atoms, const char* source, Handle variables);
// Marks the compiled script of every object of a card (descriptor kind 4) or background (5) as
// stale: 0, or 1 for another kind.
short markspotscripts(const objread* descriptor);
