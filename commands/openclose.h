// open and close: windows and projects, and the media, printing and resource forms routed to
// their services.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

short comopen(hier* context, atom* atoms, const char* source, Handle variables);
short comclose(hier* context, atom* atoms, const char* source, Handle variables);
