// The text a new field or text graphic starts with.
#pragma once

#include "platform/core/mactypes.h"

// An empty packed text of one style: the current default text font, face and size, aligned by
// the current text alignment; null when memory is short.
Handle newemptytext();
