// The engine without drags of text: a press in the selection is an ordinary click, and as no
// drag is ever made, no drag reference names one.
#include "textengine/txdragseams.h"

namespace {
constexpr OSErr badDragRefErr = -1850;
}

SInt32 _TXDrag(Point, UInt16, UInt32, TXHandle) { return kTXMouseDidNotMove; }

OSErr GetDragModifiers(DragRef, SInt16*, SInt16*, SInt16*) { return badDragRefErr; }
