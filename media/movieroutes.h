// Route table `moviehooks`: called from commands/, media/, render/, shell/, store/; filled in
//   media/movies/movieinstall.cpp.
// What the rendering code and the window list call of the movie code, through hooks the movie
// layer fills; every entry is empty while there is no movie layer (then no window has movies).
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

struct wind;

struct movieroutes {
  // Redraws the controllers of a window's open movies after its card was drawn.
  void (*updatemovies)(wind* entry);
  // Closes every open movie of a window; with redraw set the window is redrawn.
  void (*dumpmoovs)(WindowRef window, Boolean redraw);
  // Gives a window's movies the window's highlight: controllers follow it, and a movie that does
  // not play in the background stops while its window is not highlighted.
  void (*hilitemovies)(WindowRef window);
  // Redraws the controllers of the window's movies that are neither waiting to start nor removed,
  // each controller clipped to interior and its movie to its own clip within it.
  void (*drawcontrollers)(WindowRef window, RgnHandle interior);
  // Gives every open movie the event (starts, loops, finished movies, controller clicks): nonzero
  // when a movie consumed it.
  SInt16 (*checkmovies)(EventRecord* event);
  // Shows (1) or hides (0) the controllers of every open movie.
  void (*showhidecontrollers)(SInt16 show);
  // A movie time (in units of the time scale a second) as the movie time text.
  void (*formatmovietime)(SInt32 time, SInt32 scale, StringPtr out);
};
extern movieroutes moviehooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array moviehookslist{
    route<&movieroutes::updatemovies>("updatemovies"),
    route<&movieroutes::dumpmoovs>("dumpmoovs"),
    route<&movieroutes::hilitemovies>("hilitemovies"),
    route<&movieroutes::drawcontrollers>("drawcontrollers"),
    route<&movieroutes::checkmovies>("checkmovies"),
    route<&movieroutes::showhidecontrollers>("showhidecontrollers"),
    route<&movieroutes::formatmovietime>("formatmovietime"),
};
static_assert(listseverymember(moviehookslist));
