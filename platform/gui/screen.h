// The main screen's bounds.
#pragma once

#include "platform/core/mactypes.h"

// The primary screen's rectangle in global coordinates; 1024 by 768 when no screen is known.
Rect GetMainScreenBounds();
