// Connecting the movie layer to the rendering code, the window list, the event pass and the play,
// record, open and close commands.
#include "media/movies/movieinstall.h"

#include "media/mediaroutes.h"
#include "media/movieroutes.h"
#include "media/movies/movierecording.h"
#include "media/movies/movietable.h"
#include "media/movies/movietime.h"
#include "media/movies/playmovie.h"
#include "media/sound/playroutes.h"
#include "media/sound/recordroutes.h"
#include "platform/gui/windoworder.h"
#include "shell/windowentry.h"

namespace {

// The window's movies that are neither waiting to start nor removed, redrawn after its card.
void drawcontrollers(WindowRef window, RgnHandle) {
  for (moov& r : moovlist())
    if (r.owner == window && !r.startpending && !r.parked) drawmovie(r);
}

// A movie that does not play in the background stops while its window is not highlighted.
void hilitemovies(WindowRef window) {
  for (moov& r : moovlist()) {
    if (r.owner != window) continue;
    if (!r.playsinbackground && r.playing && !IsWindowHilited(window)) stopmovie(r);
    drawmovie(r);
  }
}

}  // namespace

void installmovies() {
  moviehooks.updatemovies = [](wind* entry) { updatemovies(entry ? entry->window : nullptr); };
  moviehooks.dumpmoovs = dumpmoovs;
  moviehooks.hilitemovies = hilitemovies;
  moviehooks.drawcontrollers = drawcontrollers;
  moviehooks.checkmovies = checkmovies;
  moviehooks.showhidecontrollers = showhidecontrollers;
  moviehooks.formatmovietime = formatmovietime;
  mediahooks.openmovie = openmovie;
  mediahooks.closemovie = closemovie;
  playhooks.playmovie = playmovie;
  recordhooks.recordmovie = recordmovie;
}
