// The engine without the text engine's mouse layer: a click in field text places nothing.
#include "textengine/txclickseams.h"

void TXClick(Point, UInt16, UInt32, TXHandle) {}
