// Emptying every clipboard of the engine: at quit, and when another program took the clipboard.
#include "exchange/clipboard/cardclipboard.h"
#include "exchange/clipboard/killall.h"
#include "exchange/clipboard/objectscrap.h"
#include "platform/core/memory.h"

void killall() {
  dumpspot(objectscraplist(), spotsall);
  if (objectscrapclut() != nullptr) SetHandleSize(objectscrapclut(), 0);
  clearcardclip();
}
