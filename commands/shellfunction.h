// The shell function: `shell(COMMAND [, raw] [, TIMEOUT] [, raw])`.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The command's standard output as text (line feeds become returns unless raw); 49 without `(`,
// 2 or 88 for a misplaced option, 176 in a restricted window, 212 when no shell can be started,
// 48 when the user aborted it (the command is killed).
short funshell(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
