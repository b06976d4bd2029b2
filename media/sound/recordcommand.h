// The record command: sound recorded into a new 'snd ' resource of the current project.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// record …, with the atoms at record: 0 or a script error number.
short comrecord(hier* context, atom* atoms, const char* source, Handle variables);
