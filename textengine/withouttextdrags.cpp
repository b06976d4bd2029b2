// The engine without drags of text: a press in the selection is an ordinary click.
#include "textengine/txdragseams.h"

SInt32 _TXDrag(Point, UInt16, UInt32, TXHandle) { return kTXMouseDidNotMove; }
