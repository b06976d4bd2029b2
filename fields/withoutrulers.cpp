// The engine without the ruler control: a press in a field's ruler strip tracks nothing.
#include "fields/rulerseams.h"

void runrulercontrol(Handle, Point) {}
