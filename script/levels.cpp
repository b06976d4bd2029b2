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

UInt32 levelpushes = 0;

level* pushgrown() {
  const SInt16 next = SInt16(mainglobals.levelindex + 1);
  if (next == 0x7FFF) return nullptr;
  SetHandleSize(mainglobals.levelstack, Size(next + 1) * Size(sizeof(level)));
  if (MemError() != noErr) return nullptr;
  mainglobals.levelcapacity = SInt16(next + 1);
  *levelat(next) = dummylevl;
  levelat(next)->serial = ++levelpushes;
  mainglobals.levelindex = next;
  return levelat(next);
}
