// Test doubles of what the offscreen world and the card geometry reach before the pipeline and
// the object geometry exist: redraws are recorded; moving a spot is never asked for here.
#include "redrawdoubles.h"

#include <gtest/gtest.h>

#include "platform/gui/draw/region.h"
#include "render/pictures/pictureseams.h"
#include "render/redrawseams.h"

redrawcalls redraws;

void drawedit(wind*, const Rect*) { ++redraws.drawedits; }
void drawcase(SInt16) {
  RgnHandle visible = NewRgn();
  GetPortVisibleRegion(CurrentPort(), visible);
  Rect box;
  GetRegionBounds(visible, &box);
  redraws.drawcases.push_back(box);
  DisposeRgn(visible);
}
void drawmovies() { ++redraws.movies; }
void mapspot(Handle, SInt16, const Rect*, SInt16) { ADD_FAILURE() << "mapspot is not part of these tests"; }
