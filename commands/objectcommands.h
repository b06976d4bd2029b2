// The commands that make objects and compact a project: new and compact.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// new [invisible] button|field|graphic, new card, new background, new [invisible] window,
// new menu [name], new folder name, new [invisible] project [name] [hide|show extension].
short comnew(hier* context, atom* atoms, const char* source, Handle variables);
// compact: the current project's store, when it can be written.
short compact(hier* context, atom* atoms, const char* source, Handle variables);
