// The routine table: one process-wide table of callback routines, engine entry points and C
// library routines in fixed slots, filled once at start-up. The externals' toolbox table is
// built from it.
#pragma once

#include <array>
#include <cstdarg>

#include "platform/core/mactypes.h"

using routine = void (*)();

constexpr int kRoutineSlots = 481;
constexpr int kToolboxEntries = 286;

extern std::array<routine, kRoutineSlots> carbonproctable;

// Fills every slot whose routine this build has; the others stay empty (0).
void initcarbonprocs();
// The slot's word; 0 for an empty slot and for a number outside the table.
routine getproc(int slot);
// The externals' toolbox table: each entry the word of its fixed slot, 0 where it takes none.
void buildtoolbox(std::array<routine, kToolboxEntries>* toolbox);

// The formatting wrappers of slots 123, 135, 224 and 225: the C library's own, unchanged.
int mysprintf(char* destination, const char* format, ...);
int mysscanf(const char* source, const char* format, ...);
int myvsprintf(char* destination, const char* format, va_list arguments);
int myvsscanf(const char* source, const char* format, va_list arguments);
