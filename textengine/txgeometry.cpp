// 32-bit points and rectangles of the text engine.
#include "textengine/txgeometry.h"

#include <algorithm>

namespace {

SInt16 narrow(SInt32 value) { return SInt16(std::clamp<SInt32>(value, -32767, 32767)); }

}  // namespace

void TXPointToLongPoint(Point p, LongPoint* lp) { *lp = LongPoint{p.v, p.h}; }

void TXLongPointToPoint(const LongPoint* lp, Point* p) { *p = Point{narrow(lp->v), narrow(lp->h)}; }

void TXSetLongRect(LongRect* r, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  *r = LongRect{top, left, bottom, right};
}

void TXRectToLongRect(const Rect* r, LongRect* lr) { *lr = LongRect{r->top, r->left, r->bottom, r->right}; }

void TXLongRectToRect(const LongRect* lr, Rect* r) {
  *r = Rect{narrow(lr->top), narrow(lr->left), narrow(lr->bottom), narrow(lr->right)};
}

void TXOffsetLongRect(LongRect* r, SInt32 dh, SInt32 dv) {
  r->top += dv;
  r->bottom += dv;
  r->left += dh;
  r->right += dh;
}

void TXInsetLongRect(LongRect* r, SInt32 dh, SInt32 dv) {
  r->top += dv;
  r->bottom -= dv;
  r->left += dh;
  r->right -= dh;
}

Boolean TXLongPointInLongRect(const LongPoint* p, const LongRect* r) {
  return r->top <= p->v && p->v < r->bottom && r->left <= p->h && p->h < r->right;
}
