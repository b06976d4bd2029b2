// Marking an object changed so the next save writes it, for changes a run can go on without.
#pragma once

#include "platform/core/mactypes.h"
#include "store/projectrecord.h"

// Marks the object changed in the project (no project: nothing to save). When it cannot be marked
// the change is kept for the run and the console says "<what> not marked for saving (error N)".
void markforsaving(file* project, SInt32 id, const char* what);
