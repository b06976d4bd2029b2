// Ending the inline-input session of a text record. Inline input is not built yet, so no record
// has an input area and there is nothing to end.
#pragma once

#include "textengine/txtypes.h"

void TXStopInlineSession(TXHandle rec);
