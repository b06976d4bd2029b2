// The movie controllers of a window, drawn after its card.
#include "media/movieroutes.h"
#include "platform/core/draw/region.h"
#include "render/cardgeometry.h"
#include "render/redraw.h"
#include "shell/globals.h"

void drawmovies(WindowRef window) {
  if (window == nullptr || mainglobals.moviecount <= 0 || moviehooks.drawcontrollers == nullptr) return;
  Rect interior;
  getinterior(&interior);
  RgnHandle clip = NewRgn();
  RectRgn(clip, &interior);
  moviehooks.drawcontrollers(window, clip);
  DisposeRgn(clip);
}
