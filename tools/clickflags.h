// The spot flags that clicks read and change, besides those of the spot accessors.
#pragma once

#include "render/spotfields.h"

enum : UInt32 {
  spotflagautohilite = 0x4,  // a button that highlights itself while tracked
  spotflaghilite = 0x40,
  spotflagtracking = 0x2000,  // highlighted by the click being tracked, cleared when it ends
};
