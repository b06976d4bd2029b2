// The engine without drop receiving: every drop is refused and the drag state put to rest.
#include "exchange/drag/dragstate.h"
#include "exchange/drag/dropseams.h"

OSErr MyDefaultReceiveHandler(WindowRef, void*, DragRef) {
  clearDragVars();
  return dragNotAcceptedErr;
}
