// Stand-in for paint selection and paint text until they are built: nothing to commit.
#include "tools/paintselectionseams.h"

#include "tools/clicksend.h"

void killtext() {}
void killasso() {}
void killselect() {}
SInt32 dotext(Handle, Point) { return kNotAvailable; }
void paintcurs(Point) {}
