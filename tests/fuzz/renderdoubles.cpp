// Doubles of what the renderers' picture drawing reaches and other branches build: moving a spot
// (the picture geometry's mapspot) and the card redraw of the card geometry. The renderers'
// entry never moves spots or redraws cards; drop these once the real routines are in the engine.
#include "render/pictures/pictureseams.h"
#include "render/redrawseams.h"
#include "store/objectrecords.h"

void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16) { recordsof<spot>(spots)[index].rect = *rect; }
void drawcase(SInt16) {}
void drawmovies() {}
