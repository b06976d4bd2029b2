// The engine's periodic work that commands running loops of their own keep alive.
#include "commands/periodicwork.h"

#include "media/movieroutes.h"
#include "script/scriptroutes.h"

void flushwhenpending(UInt32 ticks) {
  if (scripthooks.flushpending && flagraised(scripthooks.flushflag) && scripthooks.flushpending() &&
      scripthooks.checkflush)
    scripthooks.checkflush(ticks);
}

void servemedia(UInt32 ticks) {
  if (scripthooks.checksound && asksoundplaying()) scripthooks.checksound(ticks);
  if (moviehooks.checkmovies) moviehooks.checkmovies(nullptr);
}
