// The engine without externals: none is loaded, so none takes an event, a posted event or a
// condemned timer.
#include "externals/xrtnevents.h"

SInt16 sendxrtnevent(WindowRef, SInt16, void*) { return 0; }
void sendxrtnposted() {}
void killcondemnedaways() {}
