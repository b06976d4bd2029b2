// The engine without XRTNs: none can be registered, so none takes an event or a posted event.
#include "externals/xrtnevents.h"

SInt16 sendxrtnevent(WindowRef, SInt16, void*) { return 0; }
void sendxrtnposted() {}
