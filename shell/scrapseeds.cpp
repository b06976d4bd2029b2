// The clipboard generations the engine remembers.
#include "shell/scrapseeds.h"

#include "exchange/clipboard/killall.h"
#include "exchange/clipboard/systemclipboard.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"

bool ScrapSeedHasChanged() { return GetScrapGeneration() != mainglobals.lastscrap; }

void checkscrap() {
  if (!ScrapSeedHasChanged()) return;
  const UInt32 seen = GetScrapGeneration();  // before the import, which may write its own flavours
  killall();
  readesk();
  mainglobals.lastscrap = seen;
}

void SaveScrapSeed() { mainglobals.lastscrap = GetScrapGeneration(); }

void SaveDeskScrapSeed() { mainglobals.ownscrap = GetScrapGeneration(); }
