// The graphic renderers the object pass hands ovals, arcs, polygons and text graphics to: fill,
// picture, frame or editing outline, and the text graphic's text over them.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Draw mode as the object pass chose it (graphics react to 0 and 4); the depth goes to theme pens.
void LowDrawOvalGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawArcGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawPolygonGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawTextGrc(spot* s, SInt16 mode, SInt16 depth);
