// Test doubles of what the offscreen world and the card geometry reach before the pipeline and
// the object geometry exist: redraws are recorded; moving a spot and the object cache are never
// asked for here.
#include "redrawdoubles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/draw/region.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"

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
void drawmovies(WindowRef) { ++redraws.movies; }
void mapspot(Handle, SInt16, const Rect*, SInt16) { ADD_FAILURE() << "mapspot is not part of these tests"; }

// The oval point as the object geometry computes it: on a 4000 by 4000 square, then mapped.
void arcpoint(const Rect* r, SInt16 angle, Point* pt) {
  while (angle >= 360) angle = SInt16(angle - 360);
  const double radians = (angle < 90 ? angle + 270 : angle - 90) * 3.14159265358979323846 / 180;
  const int h = int(std::cos(radians) * 2000), v = int(std::sin(radians) * 2000);
  pt->h = SInt16(r->left + (h + 2000) * (r->right - r->left) / 4000);
  pt->v = SInt16(r->top + (v + 2000) * (r->bottom - r->top) / 4000);
}

