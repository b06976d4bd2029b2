// The engine without XRTNs: none is called, so an XRTN found by name counts as not found, and
// none has made a registration that releasing its code would remove or warn.
#include "externals/xrtnevents.h"

SInt16 sendxrtneventoxrtn(WindowRef, SInt16, void*, void*) { return 0; }
void killxrtnevents(file*, void*) {}
short callxtn(const XCodeRecord*, hier*, atom*, const char*, Handle, short* found, fred*) {
  *found = 0;
  return 0;
}
