// Test doubles of what the offscreen world reaches before the pipeline and the object geometry
// exist: the redraw is counted; moving a spot is never asked for here.
#include "redrawdoubles.h"

#include "render/pictures/pictureseams.h"
#include "render/redrawseams.h"

#include <gtest/gtest.h>

int redrawcount = 0;

void drawedit(wind*, const Rect*) { ++redrawcount; }
void mapspot(Handle, SInt16, const Rect*, SInt16) { ADD_FAILURE() << "mapspot is not part of these tests"; }
