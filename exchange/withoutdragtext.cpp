// The engine without drags of field text: none starts. Kept apart from the clipboard's answer so
// that a program taking one of them can bring its own other.
#include "exchange/dragtextseams.h"

short DragText(spot*) { return 0; }
