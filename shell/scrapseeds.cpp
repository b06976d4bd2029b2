// The clipboard generations the engine remembers.
#include "shell/scrapseeds.h"

#include "exchange/clipboard/systemclipboard.h"
#include "exchange/killallseams.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"

bool ScrapSeedHasChanged() { return GetScrapGeneration() != mainglobals.lastscrap; }

void checkscrap() {
  if (!ScrapSeedHasChanged()) return;
  killall();
  readesk();
  SaveScrapSeed();
}

void SaveScrapSeed() { mainglobals.lastscrap = GetScrapGeneration(); }

void SaveDeskScrapSeed() { mainglobals.ownscrap = GetScrapGeneration(); }
