// The engine's drawing procedures and colour searches.
#include "render/renderers/bottlenecks.h"

#include "shell/globals.h"

namespace {

Boolean whiteiszero(RGBColor* rgb, long* position) {
  // Only exact white counts: a blue of 0xFFFE already gives 1.
  const bool white = rgb->red == 0xFFFF && rgb->green == 0xFFFF && rgb->blue == 0xFFFF;
  *position = white ? 0 : 1;
  // True tells the Color Manager that the search is done.
  return true;
}

// Empty rectangles, such as left equal to right, pass; null does not.
bool wellformed(const Rect* r) { return r && r->left <= r->right && r->top <= r->bottom; }

}  // namespace

Boolean PdrawRTmatchproc(RGBColor* rgb, long* position) { return whiteiszero(rgb, position); }
Boolean bwmatchproc(RGBColor* rgb, long* position) { return whiteiszero(rgb, position); }

void PdrawRTfakeback(GrafVerb verb, const Rect* r) {
  if (verb != kQDGrafVerbErase) StdRect(verb, r);
}

void PdrawRTsanitycheckedrectproc(GrafVerb verb, const Rect* r) {
  if (wellformed(r)) StdRect(verb, r);
}

void PdrawRTdonteraserectproc(GrafVerb verb, const Rect* r) {
  // The flag is read at each call, so changing it needs no new installation.
  if (mainglobals.erasingrects && wellformed(r)) StdRect(verb, r);
}

void PdrawRTdonterasergnproc(GrafVerb verb, RgnHandle rgn) {
  if (mainglobals.erasingregions) StdRgn(verb, rgn);
}

const CQDProcs* sanitycheckedprocs() {
  static const CQDProcs procs = [] {
    CQDProcs p{};
    // Fills every entry, so it has to come before the replacement below.
    SetStdCProcs(&p);
    p.rectProc = PdrawRTsanitycheckedrectproc;
    return p;
  }();
  return &procs;
}
