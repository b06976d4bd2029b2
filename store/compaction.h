// Compacting a project's store without putting it at risk: the compaction runs on a copy, which
// replaces the file in one rename once it is complete and flushed.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// 0, or the error of copying, compacting or reopening (the project's file is then unchanged).
OSErr compactproject(file* f);
