// The engine without the creation tools' drag steps: a simulated drag ends where it starts.
#include "tools/dragstepseams.h"

short stepoint(Point, Point, Point*, short) { return 0; }
