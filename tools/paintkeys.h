// Keys typed into the paint text of the bitmap open for painting (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

void bmapkey(UInt8 key);
