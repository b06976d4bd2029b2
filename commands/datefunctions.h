// The date, the time and the engine's facts about itself: version, free disk space and memory.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// `the [short|long|abbr] date|time`, `date()`, `time()`; funcase takes the modifier form and
// hands it to the word after the modifier.
short funcase(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short fundate(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
short funtime(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// `the version [of PROJECT]`, `version([PROJECT])`, and diskSpace in the same forms.
short fundisk(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// `hasMemory(X)`, `hasMemory of X`, `the hasMemory of X`: X an object (true when it can be had)
// or a number of bytes.
short funhasmemory(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
