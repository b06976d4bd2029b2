// Whether new and compact may change the current project; when not, they do nothing and say why
// in `the result`.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// False, with result text 118, for a project that cannot be written; false, with result text
// 119, when the volume lacks `bytes` beyond what the store needs (0: no space test).
bool projectwritable(file* f, SInt32 bytes);
