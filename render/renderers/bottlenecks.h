// The drawing procedures the engine puts between the drawing calls and a port while objects are
// drawn into pictures, printer ports and offscreen worlds (and that externals get by routine
// number: 12, 13, 285, 290, 353, 354), and the colour-search procedures that turn colour images
// into black and white.
#pragma once

#include "platform/gui/draw/drawprocs.h"

// Colour search: pure white is index 0, every other colour 1; always handled.
Boolean PdrawRTmatchproc(RGBColor* rgb, long* position);
Boolean bwmatchproc(RGBColor* rgb, long* position);
// Rectangle procedure that erases nothing.
void PdrawRTfakeback(GrafVerb verb, const Rect* r);
// Rectangle procedure that drops rectangles with left > right or top > bottom.
void PdrawRTsanitycheckedrectproc(GrafVerb verb, const Rect* r);
// The same, drawing nothing at all while erasingrects is 0.
void PdrawRTdonteraserectproc(GrafVerb verb, const Rect* r);
// Region procedure drawing nothing while erasingregions is 0.
void PdrawRTdonterasergnproc(GrafVerb verb, RgnHandle rgn);

// The standard procedures with the rectangle procedure replaced by the sanity check: what the
// object passes install on a port they draw into other than the card window.
const CQDProcs* sanitycheckedprocs();
