// The clipboard generations the engine remembers.
#include "shell/scrapseeds.h"

#include "exchange/clipboard/systemclipboard.h"
#include "exchange/killallseams.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"

void checkscrap() {
  const UInt32 now = GetScrapGeneration();
  if (now == mainglobals.lastscrap) return;
  killall();
  readesk();
  mainglobals.lastscrap = now;
}

void SaveScrapSeed() { mainglobals.lastscrap = GetScrapGeneration(); }

void SaveDeskScrapSeed() { mainglobals.ownscrap = GetScrapGeneration(); }
