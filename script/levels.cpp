// Call levels: one record per message being handled, on the level stack of the global record.
#include "script/levels.h"

#include "platform/core/memory.h"
#include "shell/globals.h"

short initlevels() {
  if (mainglobals.levelstack == nullptr) {
    mainglobals.levelstack = NewHandleClear(Size(kInitialLevels) * Size(sizeof(level)));
    if (mainglobals.levelstack == nullptr) return 37;
    mainglobals.levelcapacity = kInitialLevels;
  }
  mainglobals.levelindex = -1;
  return 0;
}

level* addlevel(short push) {
  if (mainglobals.levelstack == nullptr) return nullptr;
  if (push) {
    const SInt16 next = SInt16(mainglobals.levelindex + 1);
    if (next == 0x7FFF) return nullptr;
    if (next >= mainglobals.levelcapacity) {
      SetHandleSize(mainglobals.levelstack, Size(next + 1) * Size(sizeof(level)));
      if (MemError() != noErr) return nullptr;
      mainglobals.levelcapacity = SInt16(next + 1);
    }
    static UInt32 pushes = 0;
    *levelat(next) = dummylevl;
    levelat(next)->serial = ++pushes;
    mainglobals.levelindex = next;
  }
  return currentlevel();
}

