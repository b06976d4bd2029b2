// Ending inline input: without an input area there is nothing to confirm.
#include "textengine/editing/txinline.h"

void TXStopInlineSession(TXHandle) {}
