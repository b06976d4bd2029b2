// The modifier keys of a drag, from the two sets the platform drag keeps.
#include "textengine/objects/dragmodifiers.h"

#include "platform/gui/events.h"
#include "platform/gui/drag.h"

namespace {

Boolean heldDuringDrag(DragRef drag, EventModifiers key) {
  SInt16 now = 0, atDown = 0, atUp = 0;
  if (GetDragModifiers(drag, &now, &atDown, &atUp) != noErr) return false;
  return ((UInt16(atDown) | UInt16(atUp)) & key) != 0;
}

}  // namespace

Boolean _TXIsOptionDrag(DragRef drag) { return heldDuringDrag(drag, optionKey); }
Boolean _TXIsShiftDrag(DragRef drag) { return heldDuringDrag(drag, shiftKey); }
Boolean _TXIsControlDrag(DragRef drag) { return heldDuringDrag(drag, controlKey); }
Boolean _TXIsCommandDrag(DragRef drag) { return heldDuringDrag(drag, cmdKey); }
