// The key typed into the open text graphic (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

void graphkey(UInt8 key);
