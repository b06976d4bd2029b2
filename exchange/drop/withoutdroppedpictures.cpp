// The engine without dropped pictures: picture drops are refused.
#include "exchange/drop/droppictures.h"

Boolean ReceivePictDropInBrowseWd(WindowRef, DragRef) { return 0; }
Boolean ReceivePictDropInPointerWd(WindowRef, DragRef, UInt16, DragItemRef, Point) { return 0; }
